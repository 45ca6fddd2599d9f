// The record through which other parts of the host ask for the tracking service's work, called as the host calls it.
#include "core/GlobalHandler.h"
#include "tests/support/PageRecorder.h"
#include "tests/ui/CommandTest.h"
#include "tracking/DomainAccess.h"

namespace
{
using testing::Contains;
using testing::IsEmpty;

class ServiceCallbacks : public CommandTest
{
protected:
    const KR_ServiceCallbacksRec& Record() const { return *editor.registered.serviceCallbacks; }
    void* ClientData() const { return Record().clientData; }

    // The answer that a procedure left in a string of the caller's, which starts as "untouched".
    template <typename Call>
    std::string ByteAnswer(Call call)
    {
        CHostByteString reply("untouched");
        call(reply.Get());
        return reply.Text();
    }
};

TEST_F(ServiceCallbacks, TellTheHostADocumentsIdsAndTheServicesApplicationId)
{
    const Document doc = OpenTrackedFile(L"C:\\docs\\a.pdf");
    const auto info = [&](Document document, int kind) {
        return ByteAnswer([&](ByteString reply) { Record().getDocServiceInfo(ClientData(), document, kind, reply); });
    };
    EXPECT_EQ(info(doc, 1), WideToUtf8String(DocIdUrl("doc")));
    EXPECT_EQ(info(doc, 2), WideToUtf8String(VersionIdUrl("v1")));
    EXPECT_EQ(info(doc, 3), "untouched");
    EXPECT_EQ(info(nullptr, 1), "untouched");
    EXPECT_EQ(info(nullptr, 0), WideToUtf8String(GetDomainAppId({})));

    EXPECT_EQ(Record().isDocRecordTracked(ClientData(), doc), 1);
    EXPECT_EQ(Record().isDocRecordTracked(ClientData(), nullptr), 0);
    EXPECT_EQ(Record().isCollectDataEnabled(ClientData()), 1);
    EXPECT_EQ(Record().queryHostFlag(ClientData()), 0);
    editor.facts.serviceOff = true;
    EXPECT_NE(Record().queryHostFlag(ClientData()), 0);
}

TEST_F(ServiceCallbacks, ConvertOnlyWhatIsNeitherBlockedNorTrackedAlready)
{
    const Document tracked = OpenTrackedFile(L"C:\\docs\\a.pdf");
    EXPECT_NE(Record().convertToTrackedDoc(ClientData(), tracked), 0);
    editor.facts.blocksCommands = true;
    const Document ordinary = OpenOrdinary(L"C:\\docs\\b.pdf");
    EXPECT_NE(Record().convertToTrackedDocEx(ClientData(), ordinary, 7), 0);
    EXPECT_FALSE(HostDocIsChanged(ordinary)) << "a refused conversion does not even mark the document";

    editor.facts.blocksCommands = false;
    EXPECT_EQ(Record().convertToTrackedDocEx(ClientData(), ordinary, 0), 0);
    EXPECT_TRUE(theApp.GetDocRecord(ordinary).tracked);
    EXPECT_THAT(messages, IsEmpty());
}

TEST_F(ServiceCallbacks, ACloneForTheHostAnswersItsPathOrNothing)
{
    const Document doc = OpenTrackedFile(L"C:\\docs\\a.pdf");
    const CHostWideString suffix(std::wstring(L"_copy"));
    CHostWideString clone(std::wstring(L"untouched"));
    EXPECT_EQ(Record().forkDocument(ClientData(), doc, suffix.Get(), clone.Get()), 1);
    EXPECT_EQ(clone.Text(), L"C:\\docs\\a_copy.pdf");
    EXPECT_TRUE(IsOpen(doc)) << "the source stays";

    editor.failSaves = true;
    CHostWideString refused(std::wstring(L"untouched"));
    EXPECT_EQ(Record().forkDocument(ClientData(), doc, suffix.Get(), refused.Get()), 0);
    EXPECT_EQ(refused.Text(), L"untouched");
}

TEST_F(ServiceCallbacks, AScanIsPrecededByTheSignInPageOnlyForAUserWhoIsNotSignedIn)
{
    const PageDialogCloser closer;
    EXPECT_EQ(Record().scannerAndConvert(ClientData()), 1);
    EXPECT_THAT(PageDialogCloser::Captions(), IsEmpty());

    account.SignOut();
    EXPECT_EQ(Record().scannerAndConvert(ClientData()), 1);
    EXPECT_THAT(PageDialogCloser::Captions(), Contains(L"Lumora PDF Editor"));
    EXPECT_EQ(CGlobalHandler::GetInstance().m_strLoginType, "ScannerAndConvert");
}
} // namespace
