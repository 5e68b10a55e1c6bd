// The Win32 view's semantics through UI Automation's own client
// (IUIAutomation from uiautomationcore), as a screen reader or a test tool
// reaches them: the client on a thread of its own, the window's thread
// answering its messages meanwhile.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>

#include "embedder/windows/uia_test_support.h"
#include "uia_client.h"

namespace engine {
namespace {

using namespace windows::uia;

class UiaClientTest : public UiaViewTest {
 protected:
  // Runs `client` on a thread of its own with a UI Automation client, while
  // this thread answers the window's messages.
  void asClient(const std::function<void(quibs::testing::UiaClient&)>& client) {
    std::atomic<bool> finished = false;
    std::thread thread([&] {
      ::CoInitializeEx(nullptr, COINIT_MULTITHREADED);
      {
        quibs::testing::UiaClient automation;
        client(automation);
      }
      ::CoUninitialize();
      finished = true;
      ::PostThreadMessageW(uiThread, WM_NULL, 0, 0);
    });
    while (!finished) {
      ::MsgWaitForMultipleObjects(0, nullptr, FALSE, INFINITE, QS_ALLINPUT);
      pumpMessages();
    }
    thread.join();
  }
};

// UiaNodeFromHandle asks the window, UiaFind walks the providers and
// matches their properties, as every client does underneath.
TEST_F(UiaClientTest, TheClientFindsControlsByControlTypeAndName) {
  enableWith(sampleTree());
  asClient([&](quibs::testing::UiaClient&) {
    auto play = quibs::testing::findElement(view->window(), kButtonControl, L"Play");
    ASSERT_TRUE(play);
    EXPECT_EQ(play->name, L"Play");
    EXPECT_EQ(play->controlType, kButtonControl);
    EXPECT_TRUE(play->isEnabled);
    auto email = quibs::testing::findElement(view->window(), kEditControl, L"Email");
    ASSERT_TRUE(email);
    EXPECT_TRUE(email->hasKeyboardFocus);
    auto publish = quibs::testing::findElement(view->window(), kButtonControl, L"Publish");
    ASSERT_TRUE(publish);
    EXPECT_FALSE(publish->isEnabled);
    EXPECT_FALSE(quibs::testing::findElement(view->window(), kButtonControl, L"Stop"));
    // A name is not enough: the tab called Feed is no button.
    EXPECT_FALSE(quibs::testing::findElement(view->window(), kButtonControl, L"Feed"));
    EXPECT_TRUE(quibs::testing::findElement(view->window(), kTabItemControl, L"Feed"));
  });
}

// Through IUIAutomation, the whole way to the delegate. Wine 8 has no
// IUIAutomation (its class factory is a stub): there this is skipped.
TEST_F(UiaClientTest, TheClientInvokesAButtonFoundByControlTypeAndName) {
  enableWith(sampleTree());
  bool ready = false;
  asClient([&](quibs::testing::UiaClient& automation) {
    ready = automation.ready();
    if (!ready) return;
    quibs::testing::UiaElement window = automation.elementFromHandle(host);
    quibs::testing::UiaElement play = window.findFirst(automation, kButtonControl, L"Play");
    ASSERT_TRUE(play);
    EXPECT_EQ(play.invoke(), S_OK);
    quibs::testing::UiaElement email = window.findFirst(automation, kEditControl, L"Email");
    ASSERT_TRUE(email);
    EXPECT_EQ(email.setValue(L"ana@example.org"), S_OK);
  });
  if (!ready) GTEST_SKIP() << "no IUIAutomation here (Wine 8)";
  loop.runUntilIdle();
  EXPECT_EQ(delegate.actions, (std::vector<RecordedAction>{{kPlay, kSemanticsPress, ""},
                                                           {kEmail, kSemanticsSetText, "ana@example.org"}}));
}

}  // namespace
}  // namespace engine
