#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace sandbox
{
using QueryParameters = std::vector<std::pair<std::wstring, std::wstring>>;

// The parameters of an address's query, as a web server reads them: up to the fragment, which a browser never sends,
// each split at its first "=", its key and value percent-decoded ("+" is a space).
QueryParameters ReadQuery(std::wstring_view address);

struct WebResponse
{
    // Status 200 with this body and its length, not to be cached.
    static WebResponse Ok(const std::string& body);

    // A file to download: status 200 with these header lines (each ends in CR LF), then `size` bytes of FileContent.
    // Header lines that promise more than that make a body cut short.
    static WebResponse File(const std::string& headerLines, std::uint64_t size);

    // The lines that a download usually has: "Content-Disposition" with the name, and "Content-Length".
    static std::string DownloadHeaders(const std::string& fileName, std::uint64_t length);

    // The first bytes of every file that File serves. No two nearby blocks of it are alike.
    static std::string FileContent(std::uint64_t size);

    std::string bytes;          // sent as they are, status line and headers included
    std::uint64_t fileSize = 0; // then this many bytes of FileContent, made as they are sent
    bool thenStalls = false;    // the connection then stays open, and silent, for as long as the client waits
    bool thenTrickles = false;  // or it gets one more byte now and then

    // When set, only a request whose "access_token" parameters are each the token that it gives, which is not empty,
    // gets the response; any other gets status 401.
    std::function<std::string()> token = nullptr;
};

// A web server on a loopback address, with one thread for each connection. Any thread may use it.
class WebServer
{
public:
    // Null when the address cannot be bound. Port 0 takes a free one.
    static std::unique_ptr<WebServer> Start(const std::string& ip, std::uint16_t port);
    ~WebServer();

    // "http://127.0.0.1:8080", or without the port when that is 80.
    const std::wstring& Address() const { return m_address; }

    // The path is matched without its query, once decoded. Any other path gets status 404.
    void Serve(const std::string& path, WebResponse response);

    // The response at the path gets this header line before its others. False when the path has none.
    bool AddHeader(const std::string& path, const std::string& line);

    // Each request up to the end of its headers.
    std::vector<std::string> Requests() const;

    // The connections that the server has accepted and not yet closed.
    int OpenConnections() const { return m_openConnections; }

private:
    using Socket = std::uintptr_t;

    WebServer(Socket listener, std::wstring address);
    void Listen();
    void Converse(Socket client);
    void SendFile(Socket client, std::uint64_t size) const;
    static bool IsReadable(Socket socket);
    std::string ReadRequest(Socket client) const;
    WebResponse Respond(const std::string& request);
    static bool HasToken(const std::string& request, const std::string& token);

    const Socket m_listener;
    const std::wstring m_address;
    std::atomic<bool> m_stopping = false;
    std::atomic<int> m_openConnections = 0;

    mutable std::mutex m_mutex; // guards the two below
    std::map<std::string, WebResponse> m_responses;
    std::vector<std::string> m_requests;

    std::thread m_thread;
};
} // namespace sandbox
