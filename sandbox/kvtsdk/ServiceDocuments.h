#pragma once

#include "sandbox/kvtsdk/ServiceControl.h"

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace sandbox
{
// The owner of a document who is not the user.
namespace OtherOwner
{
inline constexpr char Id[] = "sandbox-colleague";
inline constexpr char Email[] = "cleo@veltra.example";
} // namespace OtherOwner

struct StoredDocument
{
    std::string ownerId;
    std::optional<std::string> ownerEmail; // none when the service knows no address of the owner
    std::string allowsNewVersion = "1";
    std::string allowsReview = "0";
};

// The service's documents and their versions. The counter's lock guards them.
class ServiceDocuments
{
public:
    // Null for a document of which no version was uploaded, and which no test arranged.
    StoredDocument* Find(const std::string& docId);

    // Makes the document, unknown until now, with the uploader as its owner.
    StoredDocument& Arrange(const std::string& docId);

    // The first version makes the document, and whoever uploads it is its owner.
    void AddUpload(const std::string& docId, const std::string& versionId, const std::string& userId);

    // What the registration page uploads. False for an unknown document or a version that is there already.
    bool AddRegistered(const std::string& docId, const std::string& versionId);
    bool Delete(const std::string& versionId);
    std::vector<std::string> VersionsOf(const std::string& docId) const;

    void SetOwner(StoredDocument& document, ServiceControl::Owner owner) const;

    std::function<void(const std::string&)> versionListener;

private:
    void Tell(const std::string& event) const;

    std::map<std::string, StoredDocument> m_documents;
    std::map<std::string, std::string> m_versions; // the document of each version
};
} // namespace sandbox
