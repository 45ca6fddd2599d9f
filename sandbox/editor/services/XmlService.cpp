// A node's named values are its attributes.
#include "base/Text.h"
#include "sandbox/common/Fault.h"
#include "sandbox/editor/services/Services.h"
#include "sdk/HostFiles.h"
#include "win/Com.h"

#include <msxml.h>

namespace sandbox
{
namespace
{
struct Element
{
    std::string name;
    std::map<std::string, std::wstring> attributes;
    std::vector<XmlNode> children;
};
} // namespace

template <>
struct ObjectBehind<XmlNode>
{
    using Type = Element;
};

namespace
{
std::wstring Ask(const ComPtr<IXMLDOMNode>& node, decltype(&IXMLDOMNode::get_text) getter)
{
    UniqueBstr text;
    (node.Get()->*getter)(text.Put());
    return TextOrEmpty(text.Get());
}

XmlNode Copy(const ComPtr<IXMLDOMNode>& node)
{
    Element element{WideToUtf8String(Ask(node, &IXMLDOMNode::get_nodeName)), {}, {}};

    ComPtr<IXMLDOMNamedNodeMap> attributes;
    node->get_attributes(&attributes);
    for (ComPtr<IXMLDOMNode> attribute; attributes->nextNode(&attribute) == S_OK;)
    {
        const std::string name = WideToUtf8String(Ask(attribute, &IXMLDOMNode::get_nodeName));
        element.attributes[name] = Ask(attribute, &IXMLDOMNode::get_text);
    }

    ComPtr<IXMLDOMNodeList> children;
    node->selectNodes(MakeBstr(L"*").Get(), &children);
    for (ComPtr<IXMLDOMNode> child; children->nextNode(&child) == S_OK;)
        element.children.push_back(Copy(child));
    return Give<XmlNode>(std::move(element));
}

XmlNode Parse(const void* text, int size, int, int)
{
    CLSID parser;
    ComPtr<IXMLDOMDocument> document;
    if (FAILED(CLSIDFromProgID(L"Msxml2.DOMDocument.3.0", &parser)) ||
        FAILED(CoCreateInstance(parser, nullptr, CLSCTX_INPROC_SERVER, IID_IXMLDOMDocument, &document)))
        Fault("there is no XML parser on this thread");

    const std::wstring xml = Utf8ToWideString({static_cast<const char*>(text), static_cast<size_t>(size)});
    VARIANT_BOOL parsed = VARIANT_FALSE;
    document->loadXML(MakeBstr(xml.c_str()).Get(), &parsed);
    ComPtr<IXMLDOMElement> top;
    return parsed && document->get_documentElement(&top) == S_OK ? Copy(top) : nullptr;
}

void ReleaseTree(XmlNode node)
{
    for (const XmlNode child : ObjectOf(node).children)
        ReleaseTree(child);
    Release(node);
}

XmlNode FindChild(XmlNode node, const char*, const char* name)
{
    for (const XmlNode child : ObjectOf(node).children)
    {
        if (ObjectOf(child).name == name)
            return child;
    }
    return nullptr;
}
} // namespace

void ServeXml(HostTables& tables)
{
    tables.Serve(HostXmlParse, "HostXmlParse", Parse);
    tables.Serve(HostXmlRelease, "HostXmlRelease", ReleaseTree);
    tables.Serve(HostXmlFindChild, "HostXmlFindChild", FindChild);
    tables.Serve(HostXmlGetChildCount, "HostXmlGetChildCount",
                 [](XmlNode node) { return static_cast<int>(ObjectOf(node).children.size()); });
    tables.Serve(HostXmlGetChild, "HostXmlGetChild",
                 [](XmlNode node, int index) { return ObjectOf(node).children.at(static_cast<size_t>(index)); });
    tables.Serve(HostXmlGetText, "HostXmlGetText", [](XmlNode node, const char* name, WideString* out) {
        if (const auto& attributes = ObjectOf(node).attributes; attributes.contains(name))
            ObjectOf(*out) = attributes.at(name);
    });
    tables.Serve(HostXmlGetInt, "HostXmlGetInt", [](XmlNode node, const char* name, int* value) -> int {
        const auto& attributes = ObjectOf(node).attributes;
        if (attributes.contains(name))
            *value = LeadingNumber(WideToUtf8String(attributes.at(name)));
        return attributes.contains(name);
    });
}
} // namespace sandbox
