// The one user whom the stand-ins know.
#pragma once

namespace sandbox::User
{
inline constexpr char Id[] = "sandbox-user";
inline constexpr char Name[] = "Sam Sandbox";
inline constexpr char Email[] = "sam@veltra.example";
// Each sign-in's token is this with a random part behind it, so that a search for it finds every one.
inline constexpr char TokenPrefix[] = "sandbox-token-";
// The account's second server, which the service library knows too, and the token of the user's sign-in there.
inline constexpr char SecondServer[] = "http://second.sandbox.example";
inline constexpr char SecondToken[] = "sandbox-token-of-the-second-server";
} // namespace sandbox::User
