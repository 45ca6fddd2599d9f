// The one user whom the stand-ins know.
#pragma once

namespace sandbox::User
{
inline constexpr char Id[] = "sandbox-user";
inline constexpr char Name[] = "Sam Sandbox";
inline constexpr char Email[] = "sam@veltra.example";
inline constexpr char Token[] = "sandbox-token";
} // namespace sandbox::User
