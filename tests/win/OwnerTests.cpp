#include "tests/support/HostTest.h"
#include "win/CString.h"
#include "win/Guard.h"
#include "win/Handle.h"
#include "win/Icon.h"
#include "win/ModuleState.h"

#include <stdexcept>

namespace
{
std::vector<HANDLE> g_closed;
std::vector<std::string> g_reports;

void RecordClose(HANDLE handle)
{
    g_closed.push_back(handle);
}

int Halve(int number)
{
    if (number % 2 != 0)
        throw std::runtime_error("odd");
    return number / 2;
}

HANDLE ActiveContext()
{
    UniqueHandle<HANDLE, ReleaseActCtx> context;
    GetCurrentActCtx(context.Put());
    return context.Get();
}

TEST(UniqueHandle, ClosesEachHandleOnceAndNeverAnInvalidOne)
{
    int a = 0, b = 0, c = 0;
    {
        using Owner = UniqueHandle<HANDLE, RecordClose>;
        const Owner invalid(INVALID_HANDLE_VALUE);
        EXPECT_FALSE(invalid);

        Owner first(&a), second(&b), third(&c);
        second = std::move(first);
        EXPECT_THAT(g_closed, ElementsAre(&b));
        EXPECT_EQ(third.Release(), &c);
    }
    EXPECT_THAT(g_closed, ElementsAre(&b, &a));
}

TEST(CString, IsAPointerThatAnotherModuleCanReadFreeAndFill)
{
    CString text(L"ours");
    const CString copy = text;

    wchar_t*& pointer = *reinterpret_cast<wchar_t**>(&text);
    EXPECT_STREQ(pointer, L"ours");
    EXPECT_TRUE(HeapFree(GetProcessHeap(), 0, pointer));
    pointer = lstrcpyW(static_cast<wchar_t*>(HeapAlloc(GetProcessHeap(), 0, sizeof(L"theirs"))), L"theirs");

    EXPECT_EQ(text.Text(), L"theirs");
    EXPECT_EQ(copy.Text(), L"ours");
}

TEST(Guard, TurnsAnExceptionIntoTheFailureValueAndReportsIt)
{
    SetExceptionReporter([](const char* where, const char* what) {
        g_reports.push_back(where + ": "s + what);
        throw std::bad_alloc(); // not even this gets out
    });

    EXPECT_EQ(Guarded<Halve>(8), 4);
    EXPECT_EQ(Guarded<Halve>(7), 0);
    EXPECT_EQ((Guarded<Halve, -1>(7)), -1);
    Guard("lambda", [] { throw 42; });

    const auto namesHalve = AllOf(HasSubstr("Halve"), EndsWith(": odd"));
    EXPECT_THAT(g_reports, ElementsAre(namesHalve, namesHalve, "lambda: unknown exception"));
}

TEST(ModuleState, ActivatesOurManifestUntilTheOutermostScopeEnds)
{
    const HANDLE hosts = ActiveContext();
    {
        const ModuleState outer;
        const HANDLE ours = ActiveContext();
        EXPECT_NE(ours, hosts);
        {
            const ModuleState inner;
        }
        EXPECT_EQ(ActiveContext(), ours);
    }
    EXPECT_EQ(ActiveContext(), hosts);
}

TEST(Icon, HasTheSizeOfTheBitmapWhichItUsesUp)
{
    const HBITMAP bitmap = CreateBitmap(24, 17, 1, 32, nullptr);
    const UniqueIcon icon = CreateIconFromBitmap(UniqueBitmap(bitmap));

    BITMAP facts{};
    EXPECT_FALSE(GetObjectW(bitmap, sizeof(facts), &facts));
    ICONINFO parts{};
    ASSERT_TRUE(GetIconInfo(icon.Get(), &parts));
    GetObjectW(parts.hbmColor, sizeof(facts), &facts);
    EXPECT_EQ(std::pair(facts.bmWidth, facts.bmHeight), std::pair(24L, 17L));

    EXPECT_FALSE(CreateIconFromBitmap({}));
}
} // namespace
