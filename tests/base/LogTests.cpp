#include "base/DataPaths.h"
#include "base/Files.h"
#include "base/TimingLog.h"
#include "base/TraceLog.h"
#include "tests/support/HostTest.h"
#include "win/ScopeGuard.h"

#include <regex>
#include <thread>

using Logs = HostTest;

TEST_F(Logs, TheTraceLogFollowsItsMarkerFromLineToLine)
{
    TraceLogA("before");
    SwitchLogsOn();
    TraceLogA("Domain=[%s], 100%, ErrorCode=[%d]", L"文", -2);
    TraceLogW(L"é %s %s", "%s%n%d", L"%d"s);
    DeleteFileW((GetLogFolder() + L"log.lib").c_str());
    TraceLogA("after");

    EXPECT_THAT(TraceLines(), ElementsAre("Domain=[文], 100%, ErrorCode=[-2]", "é %s%n%d %d"));
    const std::regex stamped(R"((\[\d{4}-[1-9]\d?-[1-9]\d? \d\d:\d\d:\d\d:(0|[1-9]\d{0,2})\][^ \r][^\r]+\r\n){2})");
    EXPECT_TRUE(std::regex_match(*ReadWholeFile(GetLogFolder() + L"VeltraPlugLOG.txt"), stamped));
}

// While the plug-in runs, its own thread follows the marker: a change counts from the first line after the system has
// told of it (SwitchLogsOn waits for that), the second change as well as the first.
TEST_F(Logs, TheFollowedMarkerSwitchesTheLogOnAndOffWhileItRuns)
{
    StartTraceLog();
    const ScopeGuard end(EndTraceLog);
    TraceLogA("before");
    SwitchLogsOn();
    TraceLogA("on");
    ASSERT_TRUE(DeleteFileW((GetLogFolder() + L"log.lib").c_str()));
    ASSERT_TRUE(Eventually([&] {
        const size_t lines = TraceLines().size();
        TraceLogA("off");
        return TraceLines().size() == lines;
    }));
    TraceLogA("after");

    const std::vector<std::string> lines = TraceLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "on");
    EXPECT_NE(lines.back(), "after");
}

TEST_F(Logs, TokensAndTicketsAreBlankedWhereverTheyStand)
{
    SwitchLogsOn();
    TraceLogA("URL=[%s]", "http://a/?access_token=SECRET&x=1&access-token=SEC=RET/+%20&ticket=SECRET");
    TraceLogW(L"%s", LR"({"a":"?ticket=SECRET","b":"?ticket=SECRET"})");
    TraceLogA("access_token=%s", "SECRET");
    // Servers take the names in any letter case; a name that only ends like one is another parameter.
    TraceLogA("URL=[%s]", "http://a/?ACCESS_TOKEN=SECRET&Access-Token=SECRET&TICKET=SECRET#top&myticket=kept");

    EXPECT_THAT(TraceLines(), ElementsAre("URL=[http://a/?access_token=&x=1&access-token=&ticket=]",
                                          R"({"a":"?ticket=","b":"?ticket="})", "access_token=",
                                          "URL=[http://a/?ACCESS_TOKEN=&Access-Token=&TICKET=#top&myticket=kept]"));
}

TEST_F(Logs, TraceLinesOfSeveralThreadsStayWhole)
{
    SwitchLogsOn();
    const std::string text(300, 'x');
    {
        std::array<std::jthread, 4> threads;
        for (std::jthread& thread : threads)
        {
            thread = std::jthread([&] {
                for (int line = 0; line < 25; ++line)
                    TraceLogA("%s", text);
            });
        }
    }
    EXPECT_EQ(TraceLines(), std::vector(100, text));
}

TEST_F(Logs, TheTimingLogNeedsItsMarkerAndFramesEachRun)
{
    const auto run = [] {
        InitTimingLog();
        RunTimedStep("100%s begin", "100%s end", [] { throw std::bad_alloc(); });
        CloseTimingLog();
    };
    run();
    EXPECT_FALSE(PathExists(L"C:\\users\\sandbox\\AppData\\Roaming\\Kelvane Software"));

    SwitchLogsOn();
    run();
    run();
    const std::regex twoRuns(R"((-{49}\r\n-{19}Start-{25}\r\n)"
                             R"(BaseTests:  100%s begin\r\nBaseTests:  100%s end - \d+\.\d{6}\r\n)"
                             R"(-{49}\r\n-{19}End-{27}\r\n){2})");
    const std::string log = ReadWholeFile(GetTimingLogFilePath()).value_or("");
    EXPECT_TRUE(std::regex_match(log, twoRuns)) << log;
}
