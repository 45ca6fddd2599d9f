#include "sandbox/kvtsdk/ServiceDocuments.h"

#include "sandbox/common/SandboxUser.h"

namespace sandbox
{
StoredDocument* ServiceDocuments::Find(const std::string& docId)
{
    const auto document = m_documents.find(docId);
    return document == m_documents.end() ? nullptr : &document->second;
}

StoredDocument& ServiceDocuments::Arrange(const std::string& docId)
{
    return m_documents.try_emplace(docId, StoredDocument{User::Id, User::Email}).first->second;
}

void ServiceDocuments::AddUpload(const std::string& docId, const std::string& versionId, const std::string& userId)
{
    m_documents.try_emplace(docId, StoredDocument{userId, User::Email});
    m_versions[versionId] = docId;
}

bool ServiceDocuments::AddRegistered(const std::string& docId, const std::string& versionId)
{
    if (!Find(docId) || !m_versions.try_emplace(versionId, docId).second)
        return false;
    Tell("version registered " + docId + " " + versionId);
    return true;
}

bool ServiceDocuments::Delete(const std::string& versionId)
{
    if (m_versions.erase(versionId) == 0)
        return false;
    Tell("version deleted " + versionId);
    return true;
}

std::vector<std::string> ServiceDocuments::VersionsOf(const std::string& docId) const
{
    std::vector<std::string> versions;
    for (const auto& [version, document] : m_versions)
    {
        if (document == docId)
            versions.push_back(version);
    }
    return versions;
}

void ServiceDocuments::SetOwner(StoredDocument& document, ServiceControl::Owner owner) const
{
    switch (owner)
    {
    case ServiceControl::Owner::User:
        document.ownerId = User::Id;
        document.ownerEmail = User::Email;
        break;
    case ServiceControl::Owner::Other:
        document.ownerId = OtherOwner::Id;
        document.ownerEmail = OtherOwner::Email;
        break;
    case ServiceControl::Owner::None:
        document.ownerId.clear();
        document.ownerEmail.reset();
        break;
    }
}

void ServiceDocuments::Tell(const std::string& event) const
{
    if (versionListener)
        versionListener(event);
}
} // namespace sandbox
