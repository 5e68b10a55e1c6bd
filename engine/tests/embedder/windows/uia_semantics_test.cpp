// The Win32 view's UI Automation providers, for real under Wine: a view
// inside a top-level window, semantics enabled by WM_GETOBJECT as a client
// asks, a hand-made tree sent as the toolkit would, and the providers asked
// through their interfaces as UI Automation asks them.
#include "embedder/windows/uia_semantics.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "embedder/windows/uia_api.h"
#include "embedder/windows/uia_test_support.h"
#include "embedder/windows/win32_platform_view.h"
#include "engine/async/event_loop.h"

namespace engine {
namespace {

using namespace windows::uia;
using windows::ComPtr;

// WM_GETOBJECT with OBJID_CLIENT is an MSAA request and leaves semantics off. Only the UI
// Automation root id switches them on, and only once.
TEST_F(UiaViewTest, SemanticsAreEnabledByTheFirstRequestForUiAutomation) {
  EXPECT_FALSE(view->semanticsEnabled());
  // An MSAA client's request is not UI Automation's.
  ::SendMessageW(view->window(), WM_GETOBJECT, 0, static_cast<LPARAM>(OBJID_CLIENT));
  EXPECT_FALSE(view->semanticsEnabled());
  EXPECT_TRUE(delegate.enabledChanges.empty());

  // The view answers the root request with a non-zero LRESULT.
  EXPECT_NE(requestRoot(), 0);
  EXPECT_TRUE(view->semanticsEnabled());
  EXPECT_EQ(delegate.enabledChanges, std::vector<bool>{true});
  // A repeated request adds no second `true` to enabledChanges.
  requestRoot();
  EXPECT_EQ(delegate.enabledChanges, std::vector<bool>{true});
}

TEST_F(UiaViewTest, UpdatesBeforeSemanticsAreEnabledAreNotKept) {
  // The tree arrives before any request, so the view drops it. The request after it enables
  // semantics with an empty tree of size 0.
  view->updateSemantics(sampleTree());
  requestRoot();
  EXPECT_EQ(view->semantics()->tree().size(), 0u);
}

TEST_F(UiaViewTest, EachNodeShowsItsControlTypeNamePatternsAndStates) {
  enableWith(sampleTree());
  struct Case {
    std::int32_t id;
    int controlType;
    const wchar_t* name;
    std::set<PATTERNID> patterns;
    bool focusable, focused, enabled, password;
  };
  // Each row's pattern set is exact. The loop checks every id in allPatterns, so a listed pattern
  // must be offered and an unlisted one refused. Tabs, Publish, Upload and Station lack
  // kSemanticsFocusable and so are not focusable. Code is the only node with kSemanticsObscured,
  // which makes it a password.
  const Case cases[] = {
      {kPlay, kButtonControl, L"Play", {UIA_InvokePatternId}, true, false, true, false},
      {kLike, kButtonControl, L"Like", {UIA_TogglePatternId}, true, false, true, false},
      {kSeek, kSliderControl, L"Seek", {UIA_RangeValuePatternId, UIA_ValuePatternId}, true, false, true, false},
      {kEmail, kEditControl, L"Email", {UIA_ValuePatternId}, true, true, true, false},
      {kCode, kEditControl, L"Code", {UIA_ValuePatternId}, true, false, true, true},
      {kTabs, kTabControl, L"Tabs", {}, false, false, true, false},
      {kFeedTab, kTabItemControl, L"Feed", {UIA_SelectionItemPatternId}, true, false, true, false},
      {kMenu, kButtonControl, L"More", {UIA_InvokePatternId, UIA_ExpandCollapsePatternId}, true, false, true, false},
      {kOff, kButtonControl, L"Publish", {UIA_InvokePatternId}, false, false, false, false},
      {kUpload,
       kProgressBarControl,
       L"Upload",
       {UIA_RangeValuePatternId, UIA_ValuePatternId},
       false,
       false,
       true,
       false},
      {kTitle, kTextControl, L"Station", {}, false, false, true, false},
  };
  const PATTERNID allPatterns[] = {UIA_InvokePatternId,     UIA_TogglePatternId,        UIA_ValuePatternId,
                                   UIA_RangeValuePatternId, UIA_SelectionItemPatternId, UIA_ExpandCollapsePatternId};
  for (const Case& c : cases) {
    // Names the failing node's id in every expectation of this pass.
    SCOPED_TRACE(c.id);
    IRawElementProviderSimple* node = provider(c.id);
    EXPECT_EQ(intProperty(node, UIA_ControlTypePropertyId), c.controlType);
    EXPECT_EQ(textProperty(node, UIA_NamePropertyId), c.name);
    EXPECT_EQ(boolProperty(node, UIA_IsKeyboardFocusablePropertyId), c.focusable);
    EXPECT_EQ(boolProperty(node, UIA_HasKeyboardFocusPropertyId), c.focused);
    EXPECT_EQ(boolProperty(node, UIA_IsEnabledPropertyId), c.enabled);
    EXPECT_EQ(boolProperty(node, UIA_IsPasswordPropertyId), c.password);
    for (PATTERNID pattern : allPatterns) {
      // An absent pattern must still give S_OK with a null provider. count == 1 turns set
      // membership into the expected bool.
      EXPECT_EQ(patternOf(node, pattern) != nullptr, c.patterns.count(pattern) == 1) << "pattern " << pattern;
    }
  }
  // The node's description is answered as its help text.
  EXPECT_EQ(textProperty(provider(kPlay), UIA_HelpTextPropertyId), L"Plays the station from the start");
  // rootNode sets no role, and the root is shown as a pane.
  EXPECT_EQ(intProperty(root(), UIA_ControlTypePropertyId), kPaneControl);
}

TEST_F(UiaViewTest, TheTreeIsWalkedPlacedAndHitAsTheNodesSay) {
  enableWith(sampleTree());
  auto* rootFragment = fragment(root());
  // The root's children come in the order rootNode lists them, Play first and Station last.
  // Navigating up from the root gives null.
  EXPECT_EQ(identity(navigate(rootFragment, NavigateDirection_FirstChild)), identity(provider(kPlay)));
  EXPECT_EQ(identity(navigate(rootFragment, NavigateDirection_LastChild)), identity(provider(kTitle)));
  EXPECT_EQ(navigate(rootFragment, NavigateDirection_Parent), nullptr);
  auto* feed = fragment(provider(kFeedTab));
  // Feed's parent is the tab list that lists it, not the root. As the first of {kFeedTab,
  // kSearchTab}, it has a next sibling but no previous one.
  EXPECT_EQ(identity(navigate(feed, NavigateDirection_Parent)), identity(provider(kTabs)));
  EXPECT_EQ(identity(navigate(feed, NavigateDirection_NextSibling)), identity(provider(kSearchTab)));
  EXPECT_EQ(navigate(feed, NavigateDirection_PreviousSibling), nullptr);
  EXPECT_EQ(identity(navigate(fragment(provider(kPlay)), NavigateDirection_Parent)), identity(root()));

  // A node's runtime id is kAppendRuntimeId followed by its node id. The root's runtime id is
  // empty.
  EXPECT_EQ(runtimeId(provider(kEmail)), (std::vector<int>{kAppendRuntimeId, kEmail}));
  EXPECT_TRUE(runtimeId(root()).empty());

  // The view's window is at (100, 60) on the screen; the play button at
  // (10, 10)–(110, 50) in it.
  UiaRect play{};
  // Bounds are on the screen: Play's rect {10, 10, 110, 50} moved by the window's (100, 60) gives
  // left 110 and top 70, with width 110 - 10 = 100 and height 50 - 10 = 40.
  ASSERT_EQ(fragment(provider(kPlay))->get_BoundingRectangle(&play), S_OK);
  EXPECT_EQ(play.left, 110);
  EXPECT_EQ(play.top, 70);
  EXPECT_EQ(play.width, 100);
  EXPECT_EQ(play.height, 40);

  auto* fragmentRoot = fragmentRootOf(root());
  ASSERT_NE(fragmentRoot, nullptr);
  IRawElementProviderFragment* hit = nullptr;
  // Screen (150, 90) is (50, 30) in the view, inside Play's rect.
  ASSERT_EQ(fragmentRoot->ElementProviderFromPoint(150, 90, &hit), S_OK);
  EXPECT_EQ(identity(hit), identity(provider(kPlay)));
  release(hit);
  // View point (390, 290) lies below Station, which ends at 280, and inside no other node.
  // ElementProviderFromPoint then answers S_OK with null rather than a provider.
  ASSERT_EQ(fragmentRoot->ElementProviderFromPoint(100 + 390, 60 + 290, &hit), S_OK);
  EXPECT_EQ(hit, nullptr) << "the view itself";
  IRawElementProviderFragment* focus = nullptr;
  // Email is the node whose states carry kSemanticsFocused.
  ASSERT_EQ(fragmentRoot->GetFocus(&focus), S_OK);
  EXPECT_EQ(identity(focus), identity(provider(kEmail)));
  release(focus);
  // Only the view is a fragment root.
  EXPECT_EQ(fragmentRootOf(provider(kPlay)), nullptr);
}

// Each of the six calls returns S_OK without the delegate seeing anything. Only running the loop
// delivers the actions, in call order. Toggle, Select and Expand arrive as presses, and the range
// value arrives as the text "120.5".
TEST_F(UiaViewTest, PatternsAskTheDelegateOnTheLoopAndRefuseWhatTheNodeCannotDo) {
  enableWith(sampleTree());
  EXPECT_EQ(as<IInvokeProvider>(provider(kPlay), UIA_InvokePatternId)->Invoke(), S_OK);
  EXPECT_EQ(as<IToggleProvider>(provider(kLike), UIA_TogglePatternId)->Toggle(), S_OK);
  EXPECT_EQ(as<IValueProvider>(provider(kEmail), UIA_ValuePatternId)->SetValue(L"ana@example.org"), S_OK);
  EXPECT_EQ(as<IRangeValueProvider>(provider(kSeek), UIA_RangeValuePatternId)->SetValue(120.5), S_OK);
  EXPECT_EQ(as<ISelectionItemProvider>(provider(kSearchTab), UIA_SelectionItemPatternId)->Select(), S_OK);
  // Opened by its press: it has no action of its own to expand.
  EXPECT_EQ(as<IExpandCollapseProvider>(provider(kMenu), UIA_ExpandCollapsePatternId)->Expand(), S_OK);
  EXPECT_TRUE(delegate.actions.empty()) << "never inside the provider's call";
  loop.runUntilIdle();
  EXPECT_EQ(delegate.actions, (std::vector<RecordedAction>{{kPlay, kSemanticsPress, ""},
                                                           {kLike, kSemanticsPress, ""},
                                                           {kEmail, kSemanticsSetText, "ana@example.org"},
                                                           {kSeek, kSemanticsSetValue, "120.5"},
                                                           {kSearchTab, kSemanticsPress, ""},
                                                           {kMenu, kSemanticsPress, ""}}));

  delegate.actions.clear();
  // Publish carries kSemanticsDisabled. Seek's range ends at 0 and 200, so 200.5 and -1 fall
  // outside it. Upload has no actions, so both of its setters answer kInvalidOperation.
  EXPECT_EQ(as<IInvokeProvider>(provider(kOff), UIA_InvokePatternId)->Invoke(), kElementNotEnabled);
  auto seek = as<IRangeValueProvider>(provider(kSeek), UIA_RangeValuePatternId);
  EXPECT_EQ(seek->SetValue(200.5), E_INVALIDARG);
  EXPECT_EQ(seek->SetValue(-1), E_INVALIDARG);
  auto upload = as<IRangeValueProvider>(provider(kUpload), UIA_RangeValuePatternId);
  EXPECT_EQ(upload->SetValue(50), kInvalidOperation);
  EXPECT_EQ(as<IValueProvider>(provider(kUpload), UIA_ValuePatternId)->SetValue(L"50"), kInvalidOperation);
  // Already selected, already expanded or collapsed: nothing to ask.
  EXPECT_EQ(as<ISelectionItemProvider>(provider(kFeedTab), UIA_SelectionItemPatternId)->Select(), S_OK);
  // Menu already reads as collapsed (see the next test), so Collapse has nothing to ask.
  EXPECT_EQ(as<IExpandCollapseProvider>(provider(kMenu), UIA_ExpandCollapsePatternId)->Collapse(), S_OK);
  loop.runUntilIdle();
  // None of the refused or no-op calls queued an action.
  EXPECT_TRUE(delegate.actions.empty());
}

TEST_F(UiaViewTest, PatternsReadTheNodesValues) {
  enableWith(sampleTree());
  auto seek = as<IRangeValueProvider>(provider(kSeek), UIA_RangeValuePatternId);
  double value = 0;
  // From SemanticsRange{0, 200, 65, 5}: value 65, maximum 200, small change 5. Seek has
  // kSemanticsSetValue, so it is not read-only.
  EXPECT_EQ(seek->get_Value(&value), S_OK);
  EXPECT_EQ(value, 65);
  seek->get_Maximum(&value);
  EXPECT_EQ(value, 200);
  seek->get_SmallChange(&value);
  EXPECT_EQ(value, 5);
  BOOL readOnly = TRUE;
  seek->get_IsReadOnly(&readOnly);
  EXPECT_FALSE(readOnly);

  // The Value pattern answers the node's value text, not its number.
  EXPECT_EQ(valueOf(provider(kSeek)), L"1:05 of 3:20");
  EXPECT_EQ(valueOf(provider(kEmail)), L"ana@");
  // A hidden field's text never leaves: one bullet a character.
  EXPECT_EQ(valueOf(provider(kCode)), L"\u2022\u2022\u2022\u2022");

  ToggleState toggle = kToggleOff;
  as<IToggleProvider>(provider(kLike), UIA_TogglePatternId)->get_ToggleState(&toggle);
  // Like carries kSemanticsChecked and so reads On. Feed carries kSemanticsSelected, and its
  // container is its parent, the tab list. Menu is expandable without being expanded and so reads
  // collapsed.
  EXPECT_EQ(toggle, kToggleOn);
  BOOL selected = FALSE;
  as<ISelectionItemProvider>(provider(kFeedTab), UIA_SelectionItemPatternId)->get_IsSelected(&selected);
  EXPECT_TRUE(selected);
  IRawElementProviderSimple* container = nullptr;
  as<ISelectionItemProvider>(provider(kFeedTab), UIA_SelectionItemPatternId)->get_SelectionContainer(&container);
  EXPECT_EQ(identity(container), identity(provider(kTabs)));
  release(container);
  ExpandCollapseState expand = kExpanded;
  as<IExpandCollapseProvider>(provider(kMenu), UIA_ExpandCollapsePatternId)->get_ExpandCollapseState(&expand);
  EXPECT_EQ(expand, kCollapsed);
}

TEST_F(UiaViewTest, ANodeThatIsGoneAnswersElementNotAvailable) {
  enableWith(sampleTree());
  // The extra reference keeps the old provider alive across the update. The update re-sends the
  // root without kLike and names kLike in `removed`.
  ComPtr<IRawElementProviderSimple> like(hold(provider(kLike)));
  auto toggle = as<IToggleProvider>(like.get(), UIA_TogglePatternId);
  SemanticsUpdate removal;
  removal.nodes.push_back(rootNode({kPlay, kSeek, kEmail, kCode, kTabs, kMenu, kOff, kUpload, kTitle}));
  removal.removed = {kLike};
  view->updateSemantics(removal);

  VARIANT name;
  // Properties, patterns and navigation on the old provider all answer kElementNotAvailable, and
  // the refused Toggle queues no action.
  EXPECT_EQ(like->GetPropertyValue(UIA_NamePropertyId, &name), kElementNotAvailable);
  EXPECT_EQ(toggle->Toggle(), kElementNotAvailable);
  IRawElementProviderFragment* next = nullptr;
  EXPECT_EQ(fragment(like.get())->Navigate(NavigateDirection_NextSibling, &next), kElementNotAvailable);
  loop.runUntilIdle();
  EXPECT_TRUE(delegate.actions.empty());
  // A new provider stands for it no more either.
  EXPECT_NE(identity(provider(kLike)), identity(like.get()));
  EXPECT_EQ(provider(kLike)->GetPropertyValue(UIA_NamePropertyId, &name), kElementNotAvailable);
}

TEST_F(UiaViewTest, ProvidersOutlivingTheViewAnswerElementNotAvailable) {
  enableWith(sampleTree());
  // These references keep the providers alive after view.reset(). Every call on them must then
  // answer kElementNotAvailable.
  ComPtr<IRawElementProviderSimple> rootHeld(hold(root()));
  ComPtr<IRawElementProviderSimple> play(hold(provider(kPlay)));
  auto invoke = as<IInvokeProvider>(play.get(), UIA_InvokePatternId);
  view.reset();
  VARIANT name;
  EXPECT_EQ(play->GetPropertyValue(UIA_NamePropertyId, &name), kElementNotAvailable);
  EXPECT_EQ(rootHeld->GetPropertyValue(UIA_NamePropertyId, &name), kElementNotAvailable);
  EXPECT_EQ(invoke->Invoke(), kElementNotAvailable);
}

TEST_F(UiaViewTest, CallsFromAnotherThreadRunOnTheWindowsThread) {
  enableWith(sampleTree());
  ComPtr<IRawElementProviderSimple> play(hold(provider(kPlay)));
  auto invoke = as<IInvokeProvider>(play.get(), UIA_InvokePatternId);
  std::wstring name;
  HRESULT invoked = E_FAIL;
  std::atomic<bool> finished = false;
  // The client thread calls the providers directly. Its calls complete only while this thread
  // keeps pumping messages.
  std::thread client([&] {
    name = textProperty(play.get(), UIA_NamePropertyId);
    invoked = invoke->Invoke();
    finished = true;
    ::PostThreadMessageW(uiThread, WM_NULL, 0, 0);
  });
  // The window's thread answers while it waits for its messages.
  while (!finished) {
    ::WaitMessage();
    // WaitMessage blocks until something is queued. The WM_NULL posted once `finished` is set
    // wakes the thread for the last check of the loop condition.
    pumpMessages();
  }
  client.join();
  EXPECT_EQ(name, L"Play");
  EXPECT_EQ(invoked, S_OK);
  loop.runUntilIdle();
  ASSERT_EQ(delegate.actions.size(), 1u);
  // The action reached the delegate on the window's thread, not the client's.
  EXPECT_EQ(delegate.actionThread, ::GetCurrentThreadId());
}

}  // namespace
}  // namespace engine
