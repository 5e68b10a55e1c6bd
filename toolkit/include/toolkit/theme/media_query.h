// toolkit::MediaQuery: hands MediaQueryData down the tree. The binding puts
// one at the root from the platform's metrics; views below may override
// parts of it (SafeArea removes the padding it consumed).
#pragma once

#include "toolkit/core/build_context.h"
#include "toolkit/theme/media_query_data.h"

namespace toolkit {

struct MediaQuery : InheritedView {
  MediaQueryData data;
  ViewRef child;
  Key key;

  bool updateShouldNotify(const MediaQuery& old) const { return !(data == old.data); }

  // The nearest data above `context` (registers a dependency); default data
  // when there is none.
  static const MediaQueryData& of(BuildContext& context);
  static const MediaQueryData* maybeOf(BuildContext& context);
  static Size sizeOf(BuildContext& context) { return of(context).size; }
  static double textScaleFactorOf(BuildContext& context) { return of(context).textScaleFactor; }
  static Brightness platformBrightnessOf(BuildContext& context) { return of(context).platformBrightness; }
  static EdgeInsets paddingOf(BuildContext& context) { return of(context).padding; }
};

}  // namespace toolkit
