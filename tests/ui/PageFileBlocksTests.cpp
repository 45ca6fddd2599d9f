/*
 * Checks the command that hands a page its file in Base64 blocks. Each request is a JSON text
 * naming a path, an offset and a size, and is answered against the one path that is registered.
 * The reply is either the exact JSON text or no value at all, which is how a refusal shows. A
 * second test covers a file whose size is beyond what the reply can state.
 */
#include "base/Text.h"
#include "tests/support/HostTest.h"
#include "ui/PageFileBlocks.h"
#include "win/Module.h"

#include <winioctl.h>

#include <optional>

namespace
{
class PageFileBlocks : public HostTest
{
protected:
    PageFileBlocks()
    {
        PutFile(copy, "0123456789");
        PutFile(other, "secret");
    }

    // The offset and size are inserted as raw JSON, so a case can pass a number, a quoted number
    // or a negative one.
    static std::wstring Request(const std::wstring& path, const std::string& offset, const std::string& size)
    {
        std::wstring escaped;
        for (const wchar_t c : path)
            escaped += c == L'\\' ? std::wstring(L"\\\\") : std::wstring(1, c);
        return LR"({"filePath":")" + escaped + LR"(","offset":)" + Utf8ToWideString(offset) + LR"(,"size":)" +
               Utf8ToWideString(size) + L"}";
    }

    static std::wstring Block(const char* content, int curSize, int totalSize)
    {
        // Replies are compared as text, so the order of the keys, the missing spaces and the final
        // line break are all part of the expectation.
        return Utf8ToWideString(R"({"content":")" + std::string(content) + R"(","curSize":)" + std::to_string(curSize) +
                                R"(,"totalSize":)" + std::to_string(totalSize) + "}\n");
    }

    const std::wstring folder = GetExecutableFolder() + L"\\blocks\\";
    const std::wstring copy = folder + L"copy.pdf";
    const std::wstring other = folder + L"other.pdf";
};

TEST_F(PageFileBlocks, ServesBlocksOfTheCopyOnlyAndRefusesWhatItCannotServeSafely)
{
    // The copy holds ten bytes. Offset 8 with size 4 leaves two, "89", which is ODk= in Base64. A
    // size of 2147483647 is cut to the ten that exist. An offset at or past the end is a valid
    // request with an empty block, whereas a negative number, another path or malformed input gets
    // no reply.
    const struct
    {
        const char* name;
        std::wstring request;
        std::optional<std::wstring> reply;
    } cases[] = {
        {"last two bytes", Request(copy, "8", "4"), Block("ODk=", 2, 10)},
        {"numeric strings", Request(copy, R"("8")", R"("4")"), Block("ODk=", 2, 10)},
        {"nothing asked", Request(copy, "0", "0"), Block("", 0, 10)},
        {"at the end", Request(copy, "10", "4"), Block("", 0, 10)},
        {"beyond the end", Request(copy, "200", "4"), Block("", 0, 10)},
        {"more than the file holds", Request(copy, "0", "2147483647"), Block("MDEyMzQ1Njc4OQ==", 10, 10)},
        {"path in other case", Request(folder + L"COPY.PDF", "0", "3"), Block("MDEy", 3, 10)},
        {"negative offset", Request(copy, "-1", "4"), std::nullopt},
        {"negative size", Request(copy, "0", "-4"), std::nullopt},
        {"another file", Request(other, "0", "4"), std::nullopt},
        {"no path", LR"({"offset":0,"size":4})", std::nullopt},
        {"no JSON object", L"[1,2]", std::nullopt},
        {"no JSON", L"copy.pdf", std::nullopt},
    };
    for (const auto& [name, request, reply] : cases)
        EXPECT_EQ(ReadFileBlockCommand(request, copy), reply) << name;

    EXPECT_EQ(ReadFileBlockCommand(Request(copy, "0", "4"), L""), std::nullopt) << "without a registration";
    // Comes last, since the cases above need the file. The path still matches the registered one,
    // so the refusal is due to the failed read.
    ASSERT_TRUE(DeleteFileW(copy.c_str()));
    EXPECT_EQ(ReadFileBlockCommand(Request(copy, "0", "4"), copy), std::nullopt) << "a copy that is gone";
}

TEST_F(PageFileBlocks, AFileThatIsTooLargeForThePageIsRefused)
{
    // A sparse file, so that 2 GiB cost no disk.
    const std::wstring large = folder + L"large.pdf";
    {
        // Opened without sharing, so the handle has to be closed by the end of this block before
        // the command can open the file.
        const UniqueKernelHandle file(
            CreateFileW(large.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
        ASSERT_TRUE(file);
        DWORD returned = 0;
        // The result is not checked: on a volume without sparse files the test still works but may
        // take up the disk space.
        DeviceIoControl(file.Get(), FSCTL_SET_SPARSE, nullptr, 0, nullptr, 0, &returned, nullptr);
        LARGE_INTEGER end{};
        // 2147483648 bytes, one more than the largest 32-bit signed number.
        end.QuadPart = 0x80000000LL;
        ASSERT_TRUE(SetFilePointerEx(file.Get(), end, nullptr, FILE_BEGIN));
        ASSERT_TRUE(SetEndOfFile(file.Get()));
    }
    // The request names the registered path and a small block, so it is the total size that gets
    // it refused.
    EXPECT_EQ(ReadFileBlockCommand(Request(large, "0", "4"), large), std::nullopt);
    DeleteFileW(large.c_str());
}
} // namespace
