/*
 * Converts engine view metrics into MediaQueryData and lets views read the nearest MediaQuery
 * while registering a dependency on it.
 */
#include "toolkit/theme/media_query.h"

namespace toolkit {

namespace {

// Copies the engine insets field by field into the toolkit type.
EdgeInsets insetsOf(const engine::ViewInsets& i) { return EdgeInsets{i.left, i.top, i.right, i.bottom}; }

}  // namespace

MediaQueryData MediaQueryData::fromMetrics(const engine::ViewMetrics& m) {
  MediaQueryData data;
  data.size = m.size;
  data.devicePixelRatio = m.pixelRatio;
  data.textScaleFactor = m.textScale;
  data.platformBrightness = m.brightness;
  data.padding = insetsOf(m.padding);
  data.viewPadding = insetsOf(m.padding);
  data.viewInsets = insetsOf(m.viewInsets);
  return data;
}

const MediaQueryData* MediaQuery::maybeOf(BuildContext& context) {
  const MediaQuery* query = context.dependOn<MediaQuery>();
  return query ? &query->data : nullptr;
}

const MediaQueryData& MediaQuery::of(BuildContext& context) {
  // of never fails: without an ancestor it returns a shared default-constructed MediaQueryData.
  // maybeOf returns null in that case, so callers can tell the two apart.
  static const MediaQueryData fallback;
  const MediaQueryData* data = maybeOf(context);
  return data ? *data : fallback;
}

}  // namespace toolkit
