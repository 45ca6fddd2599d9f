// The address of the service's about page, which a thread asks the service for once the first document was drawn.
// For the user-interface thread.
#pragma once

#include "localservice/BackgroundCall.h"

#include <memory>
#include <string>

class AboutAddressRequest
{
public:
    AboutAddressRequest() = default;
    AboutAddressRequest(const AboutAddressRequest&) = delete;
    AboutAddressRequest& operator=(const AboutAddressRequest&) = delete;

    // Waits a little for a request that is still out, and otherwise leaves it to end on its own.
    ~AboutAddressRequest();

    // The same, with a wait of at most that long.
    void End(DWORD limitMs);

    // Asks for the address, unless the page may not be shown here. Once it is known, the answer follows at once.
    void OnRequest();

    // The answer has come. `domainLookedUp`: the thread set the server up itself.
    void OnAnswer(bool domainLookedUp);

private:
    struct Answer
    {
        std::wstring domain;
        std::wstring aboutUrl; // empty when the service names no page, or switches it off
        bool asked = false;    // false when the server could not be set up
        bool domainLookedUp = false;
    };

    // Joins the thread, and keeps what it found.
    void TakeAnswer();

    // The user-interface thread's own; the thread writes only its answer.
    std::wstring m_domain;
    std::wstring m_aboutUrl; // kept for the window's life once known

    BackgroundCall<Answer> m_thread;
    std::shared_ptr<const BackgroundCall<Answer>::Outcome> m_pending; // not yet taken
};
