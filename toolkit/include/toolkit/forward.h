// Forward declarations of the toolkit's main types, for headers that only
// pass them by reference or pointer.
#pragma once

namespace toolkit {

// core
class BuildContext;
class BuildOwner;
class FrameScheduler;
class Key;
class Node;
class RenderNode;
class View;
class ViewBinding;
class ViewRef;
class ViewStateBase;
template <class V>
class ViewState;
template <class S>
class GlobalKey;

// layout and paint
class PaintingContext;
class PipelineOwner;
class RenderBox;
struct BoxConstraints;
struct EdgeInsets;
struct ParentData;

// input
class GestureArenaManager;
class GestureBinding;
class GestureRecognizer;
class HitTestResult;
class PointerRouter;
struct HitTestEntry;
struct PointerEvent;

// theme
struct MediaQueryData;
struct TextStyle;
struct ThemeData;

}  // namespace toolkit
