#include "core/PluginInterface.h"
#include "tests/support/MockDocEventHandler.h"
#include "tests/support/PluginTest.h"

#include <bit>

namespace
{
using testing::_;
using testing::Return;
using testing::StrEq;

class Handlers : public PluginTest
{
protected:
    // Loads the plug-in, and registers the handlers as another plug-in does. A null one is refused.
    CPluginInterface& With(std::initializer_list<IVTL_DocEventHandler*> handlers)
    {
        Load();
        for (IVTL_DocEventHandler* handler : handlers)
            EXPECT_EQ(VeltraRegisterDocEventHandler(PublishedTable(), handler), handler ? 1 : 0);
        return *theApp.m_pPluginInterface;
    }

    MockHandler first, second, third;
};

TEST_F(Handlers, ABroadcastReachesEveryRegistrationThatWasThereWhenItBegan)
{
    EXPECT_EQ(RegisterDocEventHandlerEntry(&first), 0) << "there is no registry before publishing";
    CPluginInterface& registry = With({&first, nullptr, &first});
    SwitchLogsOn();

    EXPECT_CALL(first, OnInitKvtsdkResult(StrEq(L"d"), InitKind::LocalService, -1, InitResult::Failed))
        .WillOnce([&] { registry.Register(&second); })
        .WillOnce(Return());
    EXPECT_CALL(second, OnInitKvtsdkResult).Times(0);
    registry.OnInitKvtsdkResult(L"d", InitKind::LocalService, InitResult::Failed);
    EXPECT_THAT(TraceLines(), ElementsAre("Connect Local Service OnInitKvtsdkResult Size = [2], lpcwDomain = [d]"));

    EXPECT_CALL(first, OnBrowserCommand(StrEq(L"a"), StrEq(L"b"), StrEq(L"c"))).Times(2);
    EXPECT_CALL(second, OnBrowserCommand);
    registry.OnBrowserCommand(L"a", L"b", L"c");
}

TEST_F(Handlers, TheFirstAnswerWinsButACloneNeedsEveryOne)
{
    const CPluginInterface& registry = With({nullptr, &first, &second, &third});

    int result = -1;
    EXPECT_CALL(first, HandleRequest(&result, _)).WillOnce(Return(0));
    EXPECT_CALL(second, HandleRequest(&result, _)).WillOnce(testing::DoAll(testing::SetArgPointee<1>(7), Return(1)));
    EXPECT_CALL(third, HandleRequest).Times(0);
    EXPECT_TRUE(registry.DispatchToFirstHandler(&result, &result));
    EXPECT_EQ(result, 7);

    EXPECT_CALL(first, CanCloneDoc).Times(2).WillRepeatedly(Return(1));
    EXPECT_CALL(second, CanCloneDoc).WillOnce(Return(0)).WillOnce(Return(1));
    EXPECT_CALL(third, CanCloneDoc).WillOnce(Return(1));
    EXPECT_FALSE(registry.CanCloneDoc(nullptr));
    EXPECT_TRUE(registry.CanCloneDoc(nullptr));
}

// Other plug-ins are built by other compilers, and know the interface by its slots only.
TEST_F(Handlers, EachQuestionGoesToItsSlot)
{
    // The Itanium ABI stores a pointer to a virtual member as 1 plus its offset in the table.
    const auto slotOf = [](auto member) { return (std::bit_cast<std::array<int, 2>>(member)[0] - 1) / 4; };
    using I = IVTL_DocEventHandler;
    EXPECT_THAT((std::array{slotOf(&I::OnUploadDocInfo), slotOf(&I::GetDocSavePath), slotOf(&I::OnInitKvtsdkResult),
                            slotOf(&I::IsCommandEnabled), slotOf(&I::CanCloneDoc), slotOf(&I::HandleRequest),
                            slotOf(&I::IsDocHandled), slotOf(&I::OnBrowserCommand)}),
                ElementsAre(1, 2, 3, 4, 5, 6, 7, 9));

    const CPluginInterface& registry = With({&first});
    const testing::InSequence inOrder;
    EXPECT_CALL(first, OnUploadDocInfo(_, _, 0)).WillOnce(Return(1));
    EXPECT_CALL(first, GetDocSavePath).WillOnce(Return(0));
    EXPECT_CALL(first, IsCommandEnabled).WillOnce(Return(1));
    EXPECT_CALL(first, IsDocHandled).WillOnce(Return(0));
    EXPECT_TRUE(registry.OnUploadDocInfo(nullptr, nullptr));
    EXPECT_FALSE(registry.GetDocSavePath(nullptr, nullptr));
    EXPECT_TRUE(registry.IsCommandEnabled(nullptr));
    EXPECT_FALSE(registry.QueryFirstHandler(nullptr));
}
} // namespace
