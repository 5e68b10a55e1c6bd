// The create screen in each stage: the recording stage idle, recording and
// near the limit; the form after a take, after an upload (with tags, the
// transcript row and a picked cover) and of an edit; the quib-language
// sheet. The recorder and the file picker are
// stand-ins, the shared player plays nothing.
#include <chrono>
#include <fstream>
#include <memory>
#include <string>

#include "create/create_quib_body.h"
#include "engine/value/value.h"
#include "gallery/gallery_entry.h"
#include "gallery/gallery_samples.h"
#include "gallery/gallery_stage.h"
#include "kit/probe_key.h"
#include "patience.h"
#include "support/fake_file_picker.h"
#include "support/fake_recorder.h"
#include "support/temp_dir.h"
#include "toolkit/core/view_state.h"
#include "toolkit/focus/keys.h"

namespace quibs::gallery {
namespace {

using namespace toolkit;
using namespace std::chrono_literals;
using engine::Value;

// The stand-ins of the recorder and the file picker, for as long as the
// screen shows; made before it, so the screen's recorder finds them.
struct CreateFakes {
  // The picker is declared first because the recorder is built from picker.hub(). Members are
  // built in declaration order, so swapping these two lines would hand the recorder the hub of a
  // picker that does not exist yet.
  testing::FakeFilePicker picker;
  testing::FakeRecorder recorder{picker.hub()};
  testing::TempDir dir{"gallery-create"};
};

// Holds one process-wide slot for the fakes of the create screen now shown. Free helpers such as
// recordFor and pickCover reach the fakes through it without a handle. It is null while no
// WithCreateFakesState is alive, and those helpers then skip their fake setup.
CreateFakes*& currentFakes() {
  static CreateFakes* fakes = nullptr;
  return fakes;
}

// Wraps a child so that its state owns a fresh CreateFakes for as long as the child is shown.
// setUp, when given, runs once against the fakes before the first build.
struct WithCreateFakes : StatefulView {
  std::function<void(CreateFakes&)> setUp;
  ViewRef child;
  Key key;
  std::shared_ptr<ViewStateBase> createState() const;
};

class WithCreateFakesState final : public ViewState<WithCreateFakes> {
 public:
  // The fakes are published in the constructor, ahead of initState and of any build of the child.
  // By the time the screen's recorder looks for them they are already in the slot.
  WithCreateFakesState() { currentFakes() = fakes_.get(); }
  ~WithCreateFakesState() override {
    // The slot is cleared only while it still points at this state's fakes. A newer state that has
    // already published its own is left in place.
    if (currentFakes() == fakes_.get()) currentFakes() = nullptr;
  }
  void initState() override {
    // Writes a small take.m4a into the temp dir for every screen, so the path that uploadFile
    // hands the picker names a file that exists. It runs before setUp, so setUp can rely on it.
    std::ofstream(fakes_->dir / "take.m4a", std::ios::binary) << "AUDIO";
    if (view().setUp) view().setUp(*fakes_);
  }
  // Passes the child through unchanged; this state only owns and publishes the fakes.
  ViewRef build(BuildContext&) override { return view().child; }

 private:
  // Held by unique_ptr so the address stored in currentFakes stays the same for the state's whole
  // life.
  std::unique_ptr<CreateFakes> fakes_ = std::make_unique<CreateFakes>();
};

std::shared_ptr<ViewStateBase> WithCreateFakes::createState() const { return std::make_shared<WithCreateFakesState>(); }

struct Texts {
  const char* title;
  const char* description;
  const char* tags;
};

// Chooses the texts by the picture's language code. "ar" and "ja" have their own texts; every
// other code, the empty one included, falls back to English.
Texts textsIn(const std::string& language) {
  if (language == "ar") return {"أصوات الميناء عند الفجر", "طيور النورس والحبال والعبّارة", "ميناء فجر بحر"};
  if (language == "ja") return {"夜明けの港の音", "カモメとロープとフェリー", "港 夜明け 海"};
  return {"Dawn at the harbour", "Gulls, ropes and the early ferry", "harbour dawn sea"};
}

// The screen in `mode` (or editing `quib`) on the app's navigator, with the
// stand-ins set up by `setUp`.
ViewRef createScreen(std::string mode, std::optional<Value> quib = std::nullopt,
                     std::function<void(CreateFakes&)> setUp = {}, engine::Duration length = 95s) {
  // The child is a lambda, so WithCreateFakes and the screen are built inside the QuietPlayer.
  // mode, quib and setUp are captured by value.
  return QuietPlayer{.length = length, .child = [mode, quib, setUp] {
                       return WithCreateFakes{.setUp = setUp,
                                              .child = appNavigator(CreateQuibBody{.mode = mode, .quib = quib})};
                     }};
}

void pumpFor(GalleryStage& stage, engine::Duration span) {
  // Advances the clock in 120 ms steps until the span is reached, so a span that is not a multiple
  // of 120 ms is rounded up. For example, 240 ms gives two pumps and 250 ms gives three.
  for (engine::Duration passed{}; passed < span; passed += 120ms) stage.tester.pump(120ms);
}

// Records, the levels rising and falling, for `span`.
void recordFor(GalleryStage& stage, engine::Duration span) {
  stage.tester.tap(find::byKey(probeKey("create.record")));
  // One pump lets the tap start the recording before the level loop begins.
  stage.tester.pump();
  int step = 0;
  for (engine::Duration passed{}; passed < span; passed += 120ms) {
    // (step*7)%11 runs through 0..10 in a scattered order, and each value k is turned into -40+3k.
    // For example, step 0 gives -40, step 1 gives k=7 and -19, and step 2 gives k=3 and -31. A 7 s
    // span is 59 pumps.
    if (CreateFakes* fakes = currentFakes()) fakes->recorder.level = -40 + 30 * ((step++ * 7) % 11) / 10.0;
    stage.tester.pump(120ms);
  }
}

void fillForm(GalleryStage& stage, bool withTags) {
  // The form's texts follow the stage's language, so they match the picture's locale.
  const Texts texts = textsIn(stage.variant().language);
  stage.tester.enterText(find::byKey(probeKey("create.title")), texts.title);
  stage.tester.enterText(find::byKey(probeKey("create.description")), texts.description);
  if (withTags) {
    stage.tester.enterText(find::byKey(probeKey("create.tags")), texts.tags);
    stage.tester.sendKey(Keys::enter);
  }
  // A single pump builds the entered text into the picture before the caller goes on.
  stage.tester.pump();
}

// Waits (in real time) for the picked cover's file work.
void pickCover(GalleryStage& stage) {
  // The picker is given the sample picture before the tap, so the cover button picks it.
  if (CreateFakes* fakes = currentFakes()) fakes->picker.paths = {testing::samplePicture().string()};
  stage.tester.tap(find::byKey(probeKey("create.cover")));
  // The deadline uses the real steady clock, because the cover's file work does not follow pumped
  // time. The loop ends when the cover picture shows or the patience runs out, and it does not
  // fail either way.
  const auto until = std::chrono::steady_clock::now() + testing::kPatience;
  while (!stage.tester.exists(find::byKey(probeKey("create.cover_picture"))) &&
         std::chrono::steady_clock::now() < until) {
    stage.tester.runUntil([] { return false; }, 10ms);
    stage.tester.pump();
  }
}

// Used as setUp for the upload mode: points the picker at the take written in initState.
void uploadFile(CreateFakes& fakes) { fakes.picker.paths = {(fakes.dir / "take.m4a").string()}; }

Value editedQuib(const std::string& language) {
  const Texts texts = textsIn(language);
  // In the edited quib, the tags mix a map with a title and plain strings, and the transcript has
  // a single line at t 0.
  return Value::map({{"id", 7},
                     {"title", texts.title},
                     {"description", texts.description},
                     {"lang", language},
                     {"tags", Value::list({Value::map({{"title", "harbour"}}), "dawn", "field-recording"})},
                     {"transcript", Value::list({Value::map({{"t", 0}, {"text", "…"}})})}});
}

const GalleryRegistration kCreate{{
    {.name = "create.record_idle", .build = [](GalleryStage&) -> ViewRef { return createScreen("record"); }},
    {.name = "create.recording",
     .build = [](GalleryStage&) -> ViewRef { return createScreen("record"); },
     .act = [](GalleryStage& stage) { recordFor(stage, 7s); }},
    {.name = "create.recording_near_limit",
     .build = [](GalleryStage&) -> ViewRef { return createScreen("record"); },
     .act = [](GalleryStage& stage) { recordFor(stage, 115s); }},
    {.name = "create.details_record",
     .build = [](GalleryStage&) -> ViewRef { return createScreen("record"); },
     .act =
         [](GalleryStage& stage) {
           // Records for 3 s, then taps record a second time so the form that follows a take is
           // shown.
           recordFor(stage, 3s);
           stage.tester.tap(find::byKey(probeKey("create.record")));
           stage.tester.pump();
           fillForm(stage, false);
         }},
    {.name = "create.details_upload",
     .build = [](GalleryStage&) -> ViewRef { return createScreen("upload", std::nullopt, uploadFile); },
     .scales = GalleryScales::oneAndTwo,
     .act =
         [](GalleryStage& stage) {
           // Two 120 ms pumps give the upload screen time to take in the picked file before the
           // form is filled.
           pumpFor(stage, 240ms);
           fillForm(stage, true);
           // Tapping auto-transcribe brings the transcript row into the upload form.
           stage.tester.tap(find::byKey(probeKey("create.auto_transcribe")));
           stage.tester.pump();
           pickCover(stage);
         }},
    {.name = "create.edit",
     .build = [](GalleryStage& stage) -> ViewRef {
       // The edit entry builds the form from a quib whose texts are in the picture's language.
       return createScreen("record", editedQuib(stage.variant().language));
     }},
    {.name = "create.language_sheet",
     .build = [](GalleryStage&) -> ViewRef { return createScreen("upload", std::nullopt, uploadFile); },
     .act =
         [](GalleryStage& stage) {
           pumpFor(stage, 240ms);
           stage.tester.tap(find::byKey(probeKey("create.language")));
           // Settles so the language sheet's opening has finished before the picture.
           stage.tester.pumpAndSettle();
         }},
}};

}  // namespace
}  // namespace quibs::gallery
