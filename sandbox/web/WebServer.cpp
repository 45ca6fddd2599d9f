#include "sandbox/web/WebServer.h"

#include "base/Encoding.h"
#include "base/QueryValues.h"
#include "base/Text.h"

#include <winsock2.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

namespace sandbox
{
namespace
{
// How soon a thread notices that the server stops.
constexpr timeval PollInterval{0, 50'000};

constexpr size_t FileChunk = 64 * 1024;

bool Send(SOCKET socket, std::string_view bytes)
{
    return send(socket, bytes.data(), static_cast<int>(bytes.size()), 0) == static_cast<int>(bytes.size());
}

char FileByte(std::uint64_t offset)
{
    return static_cast<char>(offset % 251 + (offset >> 16));
}
} // namespace

QueryParameters ReadQuery(std::wstring_view address)
{
    std::wstring_view query = WithoutFragment(address);
    const size_t questionMark = query.find(L'?');
    if (questionMark == query.npos)
        return {};
    query.remove_prefix(questionMark + 1);

    QueryParameters parameters;
    for (bool more = !query.empty(); more;)
    {
        const size_t end = std::min(query.find(L'&'), query.size());
        const std::wstring_view parameter = query.substr(0, end);
        const size_t equals = std::min(parameter.find(L'='), parameter.size());
        if (!parameter.empty())
            parameters.emplace_back(DecodeQueryValue(parameter.substr(0, equals)),
                                    DecodeQueryValue(parameter.substr(std::min(equals + 1, parameter.size()))));
        more = end < query.size();
        query.remove_prefix(std::min(end + 1, query.size()));
    }
    return parameters;
}

WebResponse WebResponse::Ok(const std::string& body)
{
    const std::string head = "HTTP/1.1 200 OK\r\nConnection: close\r\nCache-Control: no-store\r\n";
    return {head + "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body};
}

WebResponse WebResponse::File(const std::string& headerLines, std::uint64_t size)
{
    return {.bytes = "HTTP/1.1 200 OK\r\nConnection: close\r\nCache-Control: no-store\r\n" + headerLines + "\r\n",
            .fileSize = size};
}

std::string WebResponse::DownloadHeaders(const std::string& fileName, std::uint64_t length)
{
    return "Content-Disposition: attachment; filename=\"" + fileName +
           "\"\r\nContent-Length: " + std::to_string(length) + "\r\n";
}

std::string WebResponse::FileContent(std::uint64_t size)
{
    std::string content(static_cast<size_t>(size), '\0');
    for (size_t i = 0; i < content.size(); ++i)
        content[i] = FileByte(i);
    return content;
}

std::unique_ptr<WebServer> WebServer::Start(const std::string& ip, std::uint16_t port)
{
    WSADATA winsock;
    WSAStartup(MAKEWORD(2, 2), &winsock);

    sockaddr_in place{};
    place.sin_family = AF_INET;
    place.sin_addr.s_addr = inet_addr(ip.c_str());
    place.sin_port = htons(port);
    auto* const genericPlace = reinterpret_cast<sockaddr*>(&place);
    int size = sizeof(place);

    const SOCKET listener = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    if (bind(listener, genericPlace, size) || listen(listener, SOMAXCONN) || getsockname(listener, genericPlace, &size))
    {
        closesocket(listener);
        return nullptr;
    }
    const std::string portText = port == 80 ? "" : ":" + std::to_string(ntohs(place.sin_port));
    return std::unique_ptr<WebServer>(new WebServer(listener, Utf8ToWideString("http://" + ip + portText)));
}

WebServer::WebServer(Socket listener, std::wstring address)
    : m_listener(listener), m_address(std::move(address)), m_thread(&WebServer::Listen, this)
{
}

WebServer::~WebServer()
{
    m_stopping = true;
    m_thread.join();
    closesocket(m_listener);
}

void WebServer::Serve(const std::string& path, WebResponse response)
{
    const std::scoped_lock lock(m_mutex);
    m_responses[path] = std::move(response);
}

bool WebServer::AddHeader(const std::string& path, const std::string& line)
{
    const std::scoped_lock lock(m_mutex);
    const auto found = m_responses.find(path);
    if (found == m_responses.end())
        return false;
    std::string& bytes = found->second.bytes;
    bytes.insert(bytes.find("\r\n") + 2, line + "\r\n");
    return true;
}

std::vector<std::string> WebServer::Requests() const
{
    const std::scoped_lock lock(m_mutex);
    return m_requests;
}

void WebServer::Listen()
{
    std::vector<std::jthread> conversations;
    while (!m_stopping)
    {
        if (IsReadable(m_listener))
            conversations.emplace_back([this, client = accept(m_listener, nullptr, nullptr)] { Converse(client); });
    }
}

void WebServer::Converse(Socket client)
{
    ++m_openConnections;
    if (const std::string request = ReadRequest(client); !request.empty())
    {
        const WebResponse response = Respond(request);
        Send(client, response.bytes);
        SendFile(client, response.fileSize);

        // All that the client still sends is the end of the connection.
        while ((response.thenStalls || response.thenTrickles) && !m_stopping && !IsReadable(client))
            Send(client, response.thenTrickles ? " " : "");
    }
    closesocket(client);
    --m_openConnections;
}

void WebServer::SendFile(Socket client, std::uint64_t size) const
{
    std::string chunk;
    for (std::uint64_t sent = 0; sent < size && !m_stopping; sent += chunk.size())
    {
        chunk.resize(static_cast<size_t>(std::min<std::uint64_t>(FileChunk, size - sent)));
        for (size_t i = 0; i < chunk.size(); ++i)
            chunk[i] = FileByte(sent + i);
        if (!Send(client, chunk))
            return;
    }
}

bool WebServer::IsReadable(Socket socket)
{
    fd_set sockets{1, {socket}};
    timeval wait = PollInterval;
    return select(0, &sockets, nullptr, nullptr, &wait) > 0;
}

// Empty when the client gives up first, or does not speak HTTP.
std::string WebServer::ReadRequest(Socket client) const
{
    std::string request;
    while (request.find("\r\n\r\n") == request.npos)
    {
        std::array<char, 4096> chunk{};
        if (m_stopping)
            return {};
        if (!IsReadable(client))
            continue;
        const int size = recv(client, chunk.data(), chunk.size(), 0);
        if (size <= 0 || (request.empty() && !std::isupper(static_cast<unsigned char>(chunk[0]))))
            return {};
        request.append(chunk.data(), static_cast<size_t>(size));
    }
    return request;
}

WebResponse WebServer::Respond(const std::string& request)
{
    const size_t start = request.find(' ') + 1;
    const std::string path = UrlDecode(request.substr(start, request.find_first_of("? ", start) - start));

    std::unique_lock lock(m_mutex);
    m_requests.push_back(request);
    const auto found = m_responses.find(path);
    if (found == m_responses.end())
        return {"HTTP/1.1 404 Not Found\r\nConnection: close\r\nContent-Length: 0\r\n\r\n"};
    WebResponse response = found->second;
    lock.unlock();

    if (response.token && !HasToken(request, response.token()))
        return {"HTTP/1.1 401 Unauthorized\r\nConnection: close\r\nContent-Length: 0\r\n\r\n"};
    return response;
}

// Looks at the query of the request line only, as the server reads it.
bool WebServer::HasToken(const std::string& request, const std::string& token)
{
    const size_t start = request.find(' ') + 1;
    const std::string target = request.substr(start, request.find(' ', start) - start);
    bool found = false;
    for (const auto& [key, value] : ReadQuery(Utf8ToWideString(target)))
    {
        if (key != L"access_token")
            continue;
        if (WideToUtf8String(value) != token)
            return false;
        found = true;
    }
    return found && !token.empty();
}
} // namespace sandbox
