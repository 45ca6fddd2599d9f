// The names under which the host's usage statistics are told the user's choices.
#pragma once

namespace UsageChoice
{
inline constexpr char PagesInTab[] = "KX_Veltra_ShowWebPagesInTab";
inline constexpr char PagesInBrowser[] = "KX_Veltra_ShowWebPagesInBrowser";
inline constexpr char UseVeltraFormat[] = "KX_Veltra_UseVeltraFormat";
} // namespace UsageChoice
