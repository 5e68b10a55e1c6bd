// The GTK view's semantics as ATK objects, read through the ATK API in the
// test's own process (no accessibility bus): roles, names and states by a
// table of nodes, when semantics turn on, requests going back to the app,
// text offsets, events as the tree changes, extents and hit testing.
#include <gtk/gtk.h>

#include <deque>
#include <string>
#include <vector>

#include "engine/embedder/platform_view.h"
#include "gtk_fixture.h"

namespace engine::testing {
namespace {

// A delegate that ignores frame, pointer and key callbacks and records only what the view reports
// about semantics, so tests can check that reports arrive later, as loop tasks, and in order.
struct Recorder final : PlatformViewDelegate {
  struct Request {
    std::int32_t id;
    SemanticsAction action;
    std::string argument;
    // The defaulted equality lets whole vectors of requests be compared against an expected list.
    bool operator==(const Request&) const = default;
  };
  // One entry per onSemanticsEnabledChanged call, so a repeated notification shows up as an extra
  // entry.
  std::vector<bool> enabledChanges;
  std::vector<Request> requests;

  void onMetricsChanged() override {}
  void onBeginFrame(TimePoint) override {}
  void onPointerEvent(const PointerEvent&) override {}
  bool onKeyEvent(const KeyEvent&) override { return false; }
  void onFrameTiming(const FrameTiming&) override {}
  void onSemanticsEnabledChanged(bool enabled) override { enabledChanges.push_back(enabled); }
  void onSemanticsAction(std::int32_t id, SemanticsAction action, std::string_view argument) override {
    requests.push_back({id, action, std::string(argument)});
  }
};

// Sets id, role, name and rect, and leaves every other field at its default. The rect defaults to
// a 10 by 10 square at the origin.
SemanticsNode node(std::int32_t id, SemanticsRole role, std::string name, Rect rect = Rect::fromLTWH(0, 0, 10, 10)) {
  SemanticsNode n;
  n.id = id;
  n.role = role;
  n.name = std::move(name);
  n.rect = rect;
  return n;
}

// The root has kSemanticsRootId and covers the whole 400 by 300 view. Its children are the ids
// exposed as the view's own accessible children, in that order.
SemanticsNode root(std::vector<std::int32_t> children) {
  SemanticsNode n = node(kSemanticsRootId, SemanticsRole::group, "", Rect::fromLTWH(0, 0, 400, 300));
  n.children = std::move(children);
  return n;
}

// Signals an object emitted, as "name:detail" with what they carried.
struct Heard {
  // Entries look like "state:checked+", "property:accessible-name" or "insert:1:1:x".
  std::vector<std::string> events;
  // Cleared by GObject when the object goes.
  std::deque<AtkObject*> objects;

  Heard() = default;
  // Not copyable, because connected handlers and registered weak pointers refer to this object and
  // to slots inside it.
  Heard(const Heard&) = delete;
  ~Heard() {
    // Entries that GObject has nulled were already finalized and are skipped. For the others, both
    // the handlers and the weak pointer are removed, so nothing writes into this struct after it
    // is gone.
    for (AtkObject*& object : objects) {
      if (object == nullptr) continue;
      g_signal_handlers_disconnect_by_data(object, this);
      g_object_remove_weak_pointer(G_OBJECT(object), reinterpret_cast<gpointer*>(&object));
    }
  }

  // Each static callback gets the Heard passed at connect time as its data and appends one entry.
  static void onStateChange(AtkObject*, const gchar* state, gboolean set, gpointer data) {
    static_cast<Heard*>(data)->events.push_back(std::string("state:") + state + (set ? "+" : "-"));
  }
  static void onPropertyChange(AtkObject*, AtkPropertyValues* values, gpointer data) {
    static_cast<Heard*>(data)->events.push_back(std::string("property:") + values->property_name);
  }
  static void onChildrenChanged(AtkObject*, guint index, gpointer child, gpointer data) {
    static_cast<Heard*>(data)->events.push_back("children:" + std::to_string(index) + ":" +
                                                atk_object_get_name(ATK_OBJECT(child)));
  }
  static void onTextInsert(AtkObject*, gint at, gint length, const gchar* text, gpointer data) {
    static_cast<Heard*>(data)->events.push_back("insert:" + std::to_string(at) + ":" + std::to_string(length) + ":" +
                                                text);
  }
  static void onAnnouncement(AtkObject*, const gchar* text, gpointer data) {
    static_cast<Heard*>(data)->events.push_back(std::string("announce:") + text);
  }
  static void onTextRemove(AtkObject*, gint at, gint length, const gchar* text, gpointer data) {
    static_cast<Heard*>(data)->events.push_back("remove:" + std::to_string(at) + ":" + std::to_string(length) + ":" +
                                                text);
  }

  void listen(AtkObject* object) {
    // objects is a deque, so push_back never moves earlier elements and the addresses registered
    // as weak pointers stay valid.
    objects.push_back(object);
    g_object_add_weak_pointer(G_OBJECT(object), reinterpret_cast<gpointer*>(&objects.back()));
    g_signal_connect(object, "state-change", G_CALLBACK(onStateChange), this);
    g_signal_connect(object, "property-change", G_CALLBACK(onPropertyChange), this);
    g_signal_connect(object, "children-changed", G_CALLBACK(onChildrenChanged), this);
    g_signal_connect(object, "announcement", G_CALLBACK(onAnnouncement), this);
    // The text signals are connected only on objects that implement AtkText.
    if (ATK_IS_TEXT(object)) {
      g_signal_connect(object, "text-insert", G_CALLBACK(onTextInsert), this);
      g_signal_connect(object, "text-remove", G_CALLBACK(onTextRemove), this);
    }
  }
  bool has(const std::string& event) const { return std::find(events.begin(), events.end(), event) != events.end(); }
};

class AtkSemanticsTest : public GtkFixture {
 protected:
  void SetUp() override {
    GtkFixture::SetUp();
    // Nothing more is set up when the base fixture has skipped the test.
    if (IsSkipped()) return;
    // The probe app leaves the view to the recorder.
    controller_ = ViewController::create(400, 300, probeProject({"--leave-view"}));
    ASSERT_NE(controller_->view(), nullptr);
    // The recorder becomes the delegate before any test code runs, so it receives every semantics
    // callback from the start.
    view().setDelegate(&recorder_);
    area_ = static_cast<GtkWidget*>(controller_->view()->nativeWindow());
    window_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_default_size(GTK_WINDOW(window_), 400, 300);
    // The view's native widget is placed in a top-level window of the view's size and shown, and
    // the accessible is fetched only once the widget is mapped.
    gtk_container_add(GTK_CONTAINER(window_), area_);
    gtk_widget_show_all(window_);
    ASSERT_TRUE(runUntil([&] { return gtk_widget_get_mapped(area_); }));
    accessible_ = gtk_widget_get_accessible(area_);
  }

  void TearDown() override {
    // The controller is released first, while its widget is still inside the window.
    controller_.reset();
    if (window_) gtk_widget_destroy(window_);
  }

  PlatformView& view() { return controller_->view()->platformView(); }

  // Turns semantics on as a client would, then sends `update`.
  void publish(const SemanticsUpdate& update) {
    // Asking for the child count is what a client does, and it turns semantics on before the
    // update is sent.
    atk_object_get_n_accessible_children(accessible_);
    view().updateSemantics(update);
  }

  // The object of the view's child `index` (the test keeps no reference).
  AtkObject* child(AtkObject* parent, int index) {
    // The returned reference is dropped at once, and the view's own hold keeps the object alive. A
    // test that needs an object to outlive its removal takes a reference of its own.
    AtkObject* object = atk_object_ref_accessible_child(parent, index);
    if (object) g_object_unref(object);
    return object;
  }

  bool hasState(AtkObject* object, AtkStateType state) {
    // The state set comes back as a new reference and is released after the lookup.
    AtkStateSet* set = atk_object_ref_state_set(object);
    const bool has = atk_state_set_contains_state(set, state);
    g_object_unref(set);
    return has;
  }

  std::unique_ptr<ViewController> controller_;
  Recorder recorder_;
  GtkWidget* area_ = nullptr;
  GtkWidget* window_ = nullptr;
  AtkObject* accessible_ = nullptr;
};

TEST_F(AtkSemanticsTest, SemanticsTurnOnWhenAClientAsksForTheContentsNotWhenGtkMakesTheAccessible) {
  ASSERT_NE(accessible_, nullptr);
  // GTK makes the accessible for its own focus tracking too.
  gtk_widget_grab_focus(area_);
  // Focus alone, which makes GTK build the accessible, does not turn semantics on.
  EXPECT_FALSE(view().semanticsEnabled());
  EXPECT_EQ(atk_object_get_role(accessible_), ATK_ROLE_PANEL);

  // The first child query finds no tree and returns 0, but it turns semantics on before returning.
  EXPECT_EQ(atk_object_get_n_accessible_children(accessible_), 0);
  EXPECT_TRUE(view().semanticsEnabled());
  // A second query must not lead to a second notification.
  atk_object_get_n_accessible_children(accessible_);
  // Told once, as a task of its own.
  EXPECT_TRUE(recorder_.enabledChanges.empty());
  ASSERT_TRUE(runUntil([&] { return !recorder_.enabledChanges.empty(); }));
  // Spinning 50 ms on a condition that is never true gives any extra notification time to arrive
  // before the list is checked.
  runUntil([] { return false; }, std::chrono::milliseconds(50));
  EXPECT_EQ(recorder_.enabledChanges, std::vector<bool>{true});
}

TEST_F(AtkSemanticsTest, ADelegateThatComesAfterAClientAskedIsToldOnce) {
  // With no delegate, the news that semantics are on has nowhere to go.
  view().setDelegate(nullptr);
  atk_object_get_n_accessible_children(accessible_);
  // The news that semantics are on finds no delegate.
  runUntil([] { return false; }, std::chrono::milliseconds(50));
  Recorder later;
  // A delegate set afterwards is told the current state, once.
  view().setDelegate(&later);
  ASSERT_TRUE(runUntil([&] { return !later.enabledChanges.empty(); }));
  runUntil([] { return false; }, std::chrono::milliseconds(50));
  EXPECT_EQ(later.enabledChanges, std::vector<bool>{true});
  // The first recorder was not the delegate at that point and heard nothing.
  EXPECT_TRUE(recorder_.enabledChanges.empty());
  // Setting it back makes it hear the news as well.
  view().setDelegate(&recorder_);
  EXPECT_TRUE(runUntil([&] { return !recorder_.enabledChanges.empty(); }));
}

TEST_F(AtkSemanticsTest, NodesShowTheirRoleNameAndStates) {
  struct Case {
    SemanticsRole role;
    std::uint32_t states;
    AtkRole atkRole;
    std::vector<AtkStateType> present;
    std::vector<AtkStateType> absent;
  };
  // Each row gives the states that must be present and those that must be absent. For example, a
  // disabled button lacks ENABLED and SENSITIVE, an expandable menu item that is not expanded
  // reports COLLAPSED, an obscured text field becomes PASSWORD_TEXT, and a slider is HORIZONTAL.
  const Case cases[] = {
      {SemanticsRole::button,
       kSemanticsFocusable | kSemanticsFocused,
       ATK_ROLE_PUSH_BUTTON,
       {ATK_STATE_FOCUSABLE, ATK_STATE_FOCUSED, ATK_STATE_ENABLED, ATK_STATE_SENSITIVE, ATK_STATE_VISIBLE,
        ATK_STATE_SHOWING},
       {ATK_STATE_CHECKABLE}},
      {SemanticsRole::button, kSemanticsDisabled, ATK_ROLE_PUSH_BUTTON, {}, {ATK_STATE_ENABLED, ATK_STATE_SENSITIVE}},
      {SemanticsRole::toggleButton,
       kSemanticsCheckable | kSemanticsChecked,
       ATK_ROLE_TOGGLE_BUTTON,
       {ATK_STATE_CHECKABLE, ATK_STATE_CHECKED},
       {}},
      {SemanticsRole::switchControl,
       kSemanticsCheckable,
       ATK_ROLE_TOGGLE_BUTTON,
       {ATK_STATE_CHECKABLE},
       {ATK_STATE_CHECKED}},
      {SemanticsRole::checkBox, kSemanticsCheckable | kSemanticsChecked, ATK_ROLE_CHECK_BOX, {ATK_STATE_CHECKED}, {}},
      {SemanticsRole::radioButton, kSemanticsCheckable, ATK_ROLE_RADIO_BUTTON, {ATK_STATE_CHECKABLE}, {}},
      {SemanticsRole::slider, 0, ATK_ROLE_SLIDER, {ATK_STATE_HORIZONTAL}, {}},
      {SemanticsRole::textField,
       0,
       ATK_ROLE_ENTRY,
       {ATK_STATE_EDITABLE, ATK_STATE_SINGLE_LINE},
       {ATK_STATE_MULTI_LINE, ATK_STATE_READ_ONLY}},
      {SemanticsRole::textField, kSemanticsObscured, ATK_ROLE_PASSWORD_TEXT, {ATK_STATE_EDITABLE}, {}},
      {SemanticsRole::textField,
       kSemanticsMultiline | kSemanticsReadOnly,
       ATK_ROLE_ENTRY,
       {ATK_STATE_MULTI_LINE, ATK_STATE_READ_ONLY},
       {ATK_STATE_EDITABLE}},
      {SemanticsRole::staticText, 0, ATK_ROLE_LABEL, {}, {ATK_STATE_FOCUSABLE}},
      {SemanticsRole::image, 0, ATK_ROLE_IMAGE, {}, {}},
      {SemanticsRole::heading, 0, ATK_ROLE_HEADING, {}, {}},
      {SemanticsRole::link, 0, ATK_ROLE_LINK, {}, {}},
      {SemanticsRole::list, 0, ATK_ROLE_LIST, {}, {}},
      {SemanticsRole::listItem, kSemanticsSelected, ATK_ROLE_LIST_ITEM, {ATK_STATE_SELECTABLE, ATK_STATE_SELECTED}, {}},
      {SemanticsRole::tabList, 0, ATK_ROLE_PAGE_TAB_LIST, {}, {}},
      {SemanticsRole::tab, 0, ATK_ROLE_PAGE_TAB, {ATK_STATE_SELECTABLE}, {ATK_STATE_SELECTED}},
      {SemanticsRole::dialog, kSemanticsModal, ATK_ROLE_DIALOG, {ATK_STATE_MODAL}, {}},
      {SemanticsRole::alert, 0, ATK_ROLE_NOTIFICATION, {}, {}},
      {SemanticsRole::menu, 0, ATK_ROLE_MENU, {}, {}},
      {SemanticsRole::menuItem,
       kSemanticsExpandable,
       ATK_ROLE_MENU_ITEM,
       {ATK_STATE_EXPANDABLE, ATK_STATE_COLLAPSED},
       {ATK_STATE_EXPANDED}},
      {SemanticsRole::button,
       kSemanticsExpandable | kSemanticsExpanded,
       ATK_ROLE_PUSH_BUTTON,
       {ATK_STATE_EXPANDABLE, ATK_STATE_EXPANDED},
       {ATK_STATE_COLLAPSED}},
      {SemanticsRole::progressBar, 0, ATK_ROLE_PROGRESS_BAR, {}, {}},
      {SemanticsRole::scrollArea, 0, ATK_ROLE_SCROLL_PANE, {}, {}},
      {SemanticsRole::group, 0, ATK_ROLE_PANEL, {}, {}},
  };
  SemanticsUpdate update;
  std::vector<std::int32_t> ids;
  // Row i becomes node i + 1, named "node N" and described "about N". The root lists the nodes in
  // row order, so child index i is row i.
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SemanticsNode n = node(static_cast<std::int32_t>(i + 1), cases[i].role, "node " + std::to_string(i + 1));
    n.description = "about " + std::to_string(i + 1);
    n.states = cases[i].states;
    update.nodes.push_back(n);
    ids.push_back(n.id);
  }
  update.nodes.push_back(root(ids));
  publish(update);

  ASSERT_EQ(atk_object_get_n_accessible_children(accessible_), static_cast<gint>(std::size(cases)));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE("case " + std::to_string(i + 1));
    AtkObject* object = child(accessible_, static_cast<int>(i));
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(atk_object_get_role(object), cases[i].atkRole);
    EXPECT_STREQ(atk_object_get_name(object), ("node " + std::to_string(i + 1)).c_str());
    EXPECT_STREQ(atk_object_get_description(object), ("about " + std::to_string(i + 1)).c_str());
    // Every node is a direct child of the view and sits at its row's index.
    EXPECT_EQ(atk_object_get_parent(object), accessible_);
    EXPECT_EQ(atk_object_get_index_in_parent(object), static_cast<gint>(i));
    for (AtkStateType s : cases[i].present) EXPECT_TRUE(hasState(object, s)) << atk_state_type_get_name(s);
    for (AtkStateType s : cases[i].absent) EXPECT_FALSE(hasState(object, s)) << atk_state_type_get_name(s);
  }
}

TEST_F(AtkSemanticsTest, RequestsOfClientsGoBackToTheAppAsTasks) {
  SemanticsNode play = node(1, SemanticsRole::button, "Play");
  play.actions = kSemanticsPress | kSemanticsFocus;
  SemanticsNode slider = node(2, SemanticsRole::slider, "Volume");
  slider.range = {0, 100, 40, 5};
  slider.value = "40 %";
  slider.actions = kSemanticsIncrease | kSemanticsDecrease | kSemanticsSetValue;
  SemanticsNode field = node(3, SemanticsRole::textField, "Contact");
  field.value = "ab";
  field.actions = kSemanticsSetText;
  SemanticsNode label = node(4, SemanticsRole::staticText, "Just words");
  // An update is built from its nodes, the removed ids and the announcements, as the removal
  // update further down shows.
  publish({{play, slider, field, label, root({1, 2, 3, 4})}, {}, {}});

  AtkObject* playObject = child(accessible_, 0);
  ASSERT_TRUE(ATK_IS_ACTION(playObject));
  // Press is the button's only ATK action, named "click". Focus is requested through
  // AtkComponent's grab_focus instead.
  ASSERT_EQ(atk_action_get_n_actions(ATK_ACTION(playObject)), 1);
  EXPECT_STREQ(atk_action_get_name(ATK_ACTION(playObject), 0), "click");
  EXPECT_TRUE(atk_action_do_action(ATK_ACTION(playObject), 0));
  EXPECT_TRUE(atk_component_grab_focus(ATK_COMPONENT(playObject)));

  AtkObject* sliderObject = child(accessible_, 1);
  ASSERT_TRUE(ATK_IS_VALUE(sliderObject));
  EXPECT_FALSE(ATK_IS_TEXT(sliderObject));
  gdouble current = 0;
  gchar* text = nullptr;
  atk_value_get_value_and_text(ATK_VALUE(sliderObject), &current, &text);
  EXPECT_EQ(current, 40);
  EXPECT_STREQ(text, "40 %");
  g_free(text);
  AtkRange* range = atk_value_get_range(ATK_VALUE(sliderObject));
  EXPECT_EQ(atk_range_get_lower_limit(range), 0);
  EXPECT_EQ(atk_range_get_upper_limit(range), 100);
  atk_range_free(range);
  EXPECT_EQ(atk_value_get_increment(ATK_VALUE(sliderObject)), 5);
  // Increase and decrease are the slider's two actions, and index 1 is decrease. Setting the value
  // goes through AtkValue.
  ASSERT_EQ(atk_action_get_n_actions(ATK_ACTION(sliderObject)), 2);
  EXPECT_TRUE(atk_action_do_action(ATK_ACTION(sliderObject), 1));  // decrease
  // 62.5 reaches the app as the text argument "62.5".
  atk_value_set_value(ATK_VALUE(sliderObject), 62.5);

  AtkObject* fieldObject = child(accessible_, 2);
  ASSERT_TRUE(ATK_IS_EDITABLE_TEXT(fieldObject));
  // Each edit builds on the last one asked for until the app answers.
  gint at = 1;
  // Inserting "é" at character 1 of "ab" gives "aéb", and at moves on by one character even though
  // é takes two UTF-8 bytes.
  atk_editable_text_insert_text(ATK_EDITABLE_TEXT(fieldObject), "é", -1, &at);
  EXPECT_EQ(at, 2);
  // Deletes character 0 of the pending "aéb", not of the node's "ab", so the result is "éb".
  atk_editable_text_delete_text(ATK_EDITABLE_TEXT(fieldObject), 0, 1);
  atk_editable_text_set_text_contents(ATK_EDITABLE_TEXT(fieldObject), "new");

  // Nothing the node does not offer is asked for.
  AtkObject* labelObject = child(accessible_, 3);
  // A plain label offers no action and cannot take focus, so both requests fail and nothing is
  // sent.
  EXPECT_EQ(atk_action_get_n_actions(ATK_ACTION(labelObject)), 0);
  EXPECT_FALSE(atk_action_do_action(ATK_ACTION(labelObject), 0));
  EXPECT_FALSE(atk_component_grab_focus(ATK_COMPONENT(labelObject)));

  // Nothing is delivered at once. Every request reaches the delegate later as a loop task, in the
  // order asked.
  EXPECT_TRUE(recorder_.requests.empty());
  const std::vector<Recorder::Request> expected{
      {1, kSemanticsPress, ""},        {1, kSemanticsFocus, ""},      {2, kSemanticsDecrease, ""},
      {2, kSemanticsSetValue, "62.5"}, {3, kSemanticsSetText, "aéb"}, {3, kSemanticsSetText, "éb"},
      {3, kSemanticsSetText, "new"},
  };
  ASSERT_TRUE(runUntil([&] { return recorder_.requests.size() >= expected.size(); }));
  EXPECT_EQ(recorder_.requests, expected);

  // The app's answer is the text edits start from again.
  field.value = "xyz";
  // An update carrying only the field replaces its value. Edits then start again from "xyz", so
  // inserting "!" at 3 gives "xyz!".
  view().updateSemantics({{field}, {}, {}});
  at = 3;
  atk_editable_text_insert_text(ATK_EDITABLE_TEXT(fieldObject), "!", 1, &at);
  ASSERT_TRUE(runUntil([&] { return recorder_.requests.size() > expected.size(); }));
  EXPECT_EQ(recorder_.requests.back(), (Recorder::Request{3, kSemanticsSetText, "xyz!"}));
}

TEST_F(AtkSemanticsTest, TextOffsetsCountCharactersAndHiddenTextIsBullets) {
  SemanticsNode field = node(1, SemanticsRole::textField, "Message");
  field.value = "héllo wörld\nnext line";
  // "wö" selected backwards: bytes 10 (after "ö") to 7 (before "w").
  field.selectionBase = 10;
  field.selectionExtent = 7;
  SemanticsNode code = node(2, SemanticsRole::textField, "Code");
  code.value = "çode";
  code.states = kSemanticsObscured;
  publish({{field, code, root({1, 2})}, {}, {}});

  AtkText* text = ATK_TEXT(child(accessible_, 0));
  // Offsets count characters, not bytes. The value is 21 characters although é and ö take two
  // bytes each.
  EXPECT_EQ(atk_text_get_character_count(text), 21);
  gchar* all = atk_text_get_text(text, 0, -1);
  EXPECT_STREQ(all, "héllo wörld\nnext line");
  g_free(all);
  EXPECT_EQ(atk_text_get_character_at_offset(text, 1), gunichar(0xE9));
  // The caret sits at the selection extent: byte 7, before "w", is character 6.
  EXPECT_EQ(atk_text_get_caret_offset(text), 6);
  ASSERT_EQ(atk_text_get_n_selections(text), 1);
  gint start = 0;
  gint end = 0;
  gchar* selected = atk_text_get_selection(text, 0, &start, &end);
  // The range comes back in order although the selection runs backwards: bytes 7 to 10 are
  // characters 6 to 8.
  EXPECT_EQ(start, 6);
  EXPECT_EQ(end, 8);
  EXPECT_STREQ(selected, "wö");
  g_free(selected);

  struct Piece {
    gint offset;
    AtkTextGranularity granularity;
    const char* expected;
  };
  // A word piece includes the space or newline after it. Offset 21, the end of the text, gives an
  // empty string.
  const Piece pieces[] = {
      {1, ATK_TEXT_GRANULARITY_CHAR, "é"},
      {2, ATK_TEXT_GRANULARITY_WORD, "héllo "},
      {5, ATK_TEXT_GRANULARITY_WORD, "héllo "},
      {7, ATK_TEXT_GRANULARITY_WORD, "wörld\n"},
      {3, ATK_TEXT_GRANULARITY_LINE, "héllo wörld\n"},
      {14, ATK_TEXT_GRANULARITY_LINE, "next line"},
      {21, ATK_TEXT_GRANULARITY_CHAR, ""},
  };
  for (const Piece& p : pieces) {
    gchar* piece = atk_text_get_string_at_offset(text, p.offset, p.granularity, &start, &end);
    EXPECT_STREQ(piece, p.expected) << "at " << p.offset;
    g_free(piece);
  }

  AtkText* hidden = ATK_TEXT(child(accessible_, 1));
  gchar* bullets = atk_text_get_text(hidden, 0, -1);
  // Obscured text is one U+25CF bullet per character, so "çode", five bytes, shows as four
  // bullets.
  EXPECT_STREQ(bullets, "\u25CF\u25CF\u25CF\u25CF");
  g_free(bullets);
}

TEST_F(AtkSemanticsTest, ChangesReachClientsAsEvents) {
  SemanticsNode play = node(1, SemanticsRole::button, "Play");
  SemanticsNode autoplay = node(2, SemanticsRole::switchControl, "Autoplay");
  autoplay.states = kSemanticsCheckable | kSemanticsFocusable;
  SemanticsNode field = node(3, SemanticsRole::textField, "Code");
  field.value = "12";
  SemanticsNode slider = node(4, SemanticsRole::slider, "Seek");
  slider.range = {0, 10, 1, 1};
  Heard viewHeard;
  viewHeard.listen(accessible_);
  publish({{play, autoplay, field, slider, root({1, 2, 3, 4})}, {}, {}});
  // For each node added, the view's children-changed signal carries the child's index and name.
  EXPECT_TRUE(viewHeard.has("children:0:Play"));
  EXPECT_TRUE(viewHeard.has("children:3:Seek"));

  Heard heard;
  for (int i = 0; i < 4; ++i) heard.listen(child(accessible_, i));
  // value-changed has its own signature, carrying the value and a text, so it gets a separate
  // handler with the same Heard as its data.
  g_signal_connect(child(accessible_, 3), "value-changed",
                   G_CALLBACK(+[](AtkObject*, gdouble value, gchar*, gpointer data) {
                     static_cast<Heard*>(data)->events.push_back("value:" + std::to_string(int(value)));
                   }),
                   &heard);
  play.name = "Pause";
  autoplay.states |= kSemanticsChecked | kSemanticsFocused | kSemanticsDisabled;
  field.value = "1x2";
  slider.range.current = 7;
  viewHeard.events.clear();
  SemanticsNode banner = node(5, SemanticsRole::alert, "Saved");
  banner.states = kSemanticsLiveRegion;
  // One update changes all four nodes and adds a live-region alert as child 4.
  view().updateSemantics({{play, autoplay, field, slider, banner, root({1, 2, 3, 4, 5})}, {}, {}});
  EXPECT_TRUE(heard.has("property:accessible-name"));
  EXPECT_TRUE(heard.has("state:checked+"));
  EXPECT_TRUE(heard.has("state:enabled-"));
  EXPECT_TRUE(heard.has("state:sensitive-"));
  EXPECT_TRUE(heard.has("state:focused+"));
  // "12" becoming "1x2" is reported as a single insertion of "x" at character 1, with no empty
  // removal sent alongside.
  EXPECT_TRUE(heard.has("insert:1:1:x"));
  EXPECT_FALSE(heard.has("remove:1:0:"));
  EXPECT_TRUE(heard.has("value:7"));
  EXPECT_TRUE(heard.has("property:accessible-value"));
  EXPECT_TRUE(viewHeard.has("children:4:Saved"));
  // A live region is read out as it comes.
  EXPECT_TRUE(viewHeard.has("announce:Saved"));

  // Removed nodes leave their parent and answer as defunct; announcements
  // are the view's.
  AtkObject* gone = child(accessible_, 0);
  // The extra reference keeps the removed object alive, so its DEFUNCT state can still be read
  // after the view lets it go.
  g_object_ref(gone);
  heard.events.clear();
  viewHeard.events.clear();
  // Changed and removed in one update: only its removal counts.
  play.name = "Gone";
  play.states |= kSemanticsSelected;
  // The root drops id 1, node 1 is both updated and listed as removed, and the update carries an
  // assertive announcement.
  SemanticsUpdate removal{{root({2, 3, 4, 5}), play}, {1}, {{"Quib published", {}, AnnouncementPriority::assertive}}};
  view().updateSemantics(removal);
  EXPECT_TRUE(viewHeard.has("children:0:"));  // the removed node has no name any more
  EXPECT_TRUE(hasState(gone, ATK_STATE_DEFUNCT));
  g_object_unref(gone);
  // Only the four remaining nodes are left as children.
  EXPECT_EQ(atk_object_get_n_accessible_children(accessible_), 4);
  EXPECT_TRUE(viewHeard.has("announce:Quib published"));
  // A live region's new name is read out; its other changes are not.
  banner.name = "Saved again";
  banner.rect = Rect::fromLTWH(0, 0, 20, 20);
  // The first update renames and resizes the banner, the second only resizes it, so the new name
  // is announced exactly once.
  view().updateSemantics({{banner}, {}, {}});
  banner.rect = Rect::fromLTWH(0, 0, 30, 30);
  view().updateSemantics({{banner}, {}, {}});
  EXPECT_EQ(std::count(viewHeard.events.begin(), viewHeard.events.end(), "announce:Saved again"), 1);
  // The focus leaves the switch.
  autoplay.states &= ~kSemanticsFocused;
  view().updateSemantics({{autoplay}, {}, {}});
  EXPECT_TRUE(heard.has("state:focused-"));
}

TEST_F(AtkSemanticsTest, TheFocusedNodeIsReportedAgainAfterGtkReportsTheViewGainingTheFocus) {
  SemanticsNode field = node(1, SemanticsRole::textField, "Code");
  field.states = kSemanticsFocusable | kSemanticsFocused;
  publish({{field, root({1})}, {}, {}});
  Heard heard;
  heard.listen(child(accessible_, 0));
  GdkEvent* e = gdk_event_new(GDK_FOCUS_CHANGE);
  // The event gives up one reference to its window when gdk_event_free runs, so the window is
  // referenced before being stored.
  e->focus_change.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(area_)));
  e->focus_change.in = TRUE;
  gboolean handled = FALSE;
  // The focus-in signal is emitted on the widget directly, without any real change of focus.
  g_signal_emit_by_name(area_, "focus-in-event", e, &handled);
  gdk_event_free(e);
  // As a task, after GTK's own report of the view.
  EXPECT_FALSE(heard.has("state:focused+"));
  EXPECT_TRUE(runUntil([&] { return heard.has("state:focused+"); }));
}

TEST_F(AtkSemanticsTest, ExtentsAreTheViewsPlusTheNodesAndPointsFindTheDeepestNode) {
  SemanticsNode list = node(1, SemanticsRole::list, "Quibs", Rect::fromLTWH(10, 20, 200, 100));
  list.children = {2, 3};
  SemanticsNode first = node(2, SemanticsRole::listItem, "First", Rect::fromLTWH(10, 20, 200, 50));
  // A height of 50.5 is reported as 51 in the extents below.
  SemanticsNode second = node(3, SemanticsRole::listItem, "Second", Rect::fromLTWH(10, 70, 200, 50.5));
  publish({{list, first, second, root({1})}, {}, {}});

  gint viewX = 0;
  gint viewY = 0;
  gint w = 0;
  gint h = 0;
  // The view's screen and window origins are read first, because a node's extents are these plus
  // the node's rect.
  atk_component_get_extents(ATK_COMPONENT(accessible_), &viewX, &viewY, &w, &h, ATK_XY_SCREEN);
  gint winX = 0;
  gint winY = 0;
  atk_component_get_extents(ATK_COMPONENT(accessible_), &winX, &winY, &w, &h, ATK_XY_WINDOW);

  AtkObject* listObject = child(accessible_, 0);
  AtkObject* secondObject = child(listObject, 1);
  gint x = 0;
  gint y = 0;
  atk_component_get_extents(ATK_COMPONENT(secondObject), &x, &y, &w, &h, ATK_XY_SCREEN);
  EXPECT_EQ(x, viewX + 10);
  EXPECT_EQ(y, viewY + 70);
  EXPECT_EQ(w, 200);
  EXPECT_EQ(h, 51);
  atk_component_get_extents(ATK_COMPONENT(secondObject), &x, &y, &w, &h, ATK_XY_WINDOW);
  EXPECT_EQ(x, winX + 10);
  EXPECT_EQ(y, winY + 70);
  // Relative to its parent list at (10, 20), the second item at (10, 70) is at (0, 50).
  atk_component_get_extents(ATK_COMPONENT(secondObject), &x, &y, &w, &h, ATK_XY_PARENT);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 50);

  // The point (50, 80) in view coordinates lies in the list and in the second item, whose y runs
  // from 70 to 120.5, so the deepest node is returned and not the list.
  AtkObject* hit =
      atk_component_ref_accessible_at_point(ATK_COMPONENT(accessible_), viewX + 50, viewY + 80, ATK_XY_SCREEN);
  EXPECT_EQ(hit, secondObject);
  if (hit) g_object_unref(hit);
  // Asked on the list in window coordinates: (50, 30) lies in the first item, whose y runs from 20
  // to 70.
  hit = atk_component_ref_accessible_at_point(ATK_COMPONENT(listObject), winX + 50, winY + 30, ATK_XY_WINDOW);
  EXPECT_STREQ(hit ? atk_object_get_name(hit) : "", "First");
  if (hit) g_object_unref(hit);
  // Outside every node but the root: the view itself answers.
  EXPECT_EQ(atk_component_ref_accessible_at_point(ATK_COMPONENT(accessible_), viewX + 300, viewY + 250, ATK_XY_SCREEN),
            nullptr);
}

}  // namespace
}  // namespace engine::testing
