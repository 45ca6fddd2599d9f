/*
 * Serves file handles that hold either bytes read in advance or a plug-in's reader record. SizeOf
 * and Read hide the difference, and ReadAll builds on both to give the editor a whole stream as
 * one string.
 */
#include "base/Files.h"
#include "sandbox/common/Fault.h"
#include "sandbox/editor/FileStreams.h"
#include "sandbox/editor/services/Services.h"

namespace sandbox
{
namespace
{
// Larger than any file that a test reads through a stream, and small enough to keep a wrong size harmless.
constexpr int MaxStreamSize = 256 << 20;
constexpr int BlockSize = 64 << 10;

int SizeOf(HostFile file)
{
    const HostFileContent& content = ObjectOf(file);
    return content.reader ? content.reader->getSize(content.reader->clientData)
                          : static_cast<int>(content.bytes.size());
}

// Answers 1 only when the full size was delivered. With 10 bytes held, offset 8 and size 4 copy
// just 2 bytes, so the answer is 0.
int Read(HostFile file, void* buffer, int offset, int size)
{
    const HostFileContent& content = ObjectOf(file);
    if (content.reader)
        return content.reader->readBlock(content.reader->clientData, buffer, offset, size) != 0;
    const auto wanted = static_cast<size_t>(size);
    return offset >= 0 && size >= 0 &&
           content.bytes.copy(static_cast<char*>(buffer), wanted, static_cast<size_t>(offset)) == wanted;
}
} // namespace

std::optional<std::string> ReadAll(HostFile file)
{
    const int size = SizeOf(file);
    // Checked before the buffer is made, since the size may come from the plug-in's procedure.
    if (size < 0 || size > MaxStreamSize)
        return std::nullopt;
    std::string bytes(static_cast<size_t>(size), '\0');
    // A size of 150000 is read at 0, 65536 and 131072, the last block being 18928 bytes. A size of
    // 0 skips the loop and gives an empty string, not nullopt.
    for (int position = 0; position < size; position += BlockSize)
    {
        if (!Read(file, bytes.data() + position, position, std::min(BlockSize, size - position)))
            return std::nullopt;
    }
    return bytes;
}

void ServeFiles(HostTables& tables)
{
    tables.Serve(HostFileOpen, "HostFileOpen", [](const wchar_t* path) {
        const std::optional<std::string> content = ReadWholeFile(path);
        // A file that could not be read gives a null handle, not a fault.
        return content ? Give<HostFile>({*content}) : nullptr;
    });
    tables.Serve(HostFileStreamNewReader, "HostFileStreamNewReader", [](KR_FileReadCallbacksRec reader) {
        if (reader.size != sizeof(reader) || !reader.readBlock || !reader.getSize || !reader.release)
            Fault("a stream came with a record of size " + std::to_string(reader.size) + " or without procedures");
        // The record is held by copy, but its client data must stay valid until release is called.
        return Give<HostFile>({.bytes = {}, .reader = reader});
    });
    tables.Serve(HostFileGetSize, "HostFileGetSize", SizeOf);
    tables.Serve(HostFileRead, "HostFileRead", Read);
    tables.Serve(HostFileRelease, "HostFileRelease", [](HostFile file) {
        // The handle goes first, so that a release that calls back finds it gone.
        const std::optional<KR_FileReadCallbacksRec> reader = ObjectOf(file).reader;
        Release(file);
        // A handle opened from a path has no reader, so there is nothing to call back.
        if (reader)
            reader->release(reader->clientData);
    });
}
} // namespace sandbox
