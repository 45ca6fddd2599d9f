#pragma once

#include "sandbox/editor/Handles.h"
#include "sdk/HostRibbon.h"

#include <map>
#include <string>

namespace sandbox
{
struct RibbonElementState
{
    bool plain = true;
    int image = NoRibbonImage;

    bool operator==(const RibbonElementState&) const = default;
};

template <>
struct ObjectBehind<RibbonElement>
{
    using Type = RibbonElementState;
};

template <>
struct ObjectBehind<RibbonBar>
{
    using Type = std::map<std::string, RibbonElement>; // by name
};

template <>
struct ObjectBehind<Frame>
{
    using Type = RibbonBar; // null for a frame without one
};
} // namespace sandbox
