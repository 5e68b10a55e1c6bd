// The UI Automation providers of a view's semantics: one fragment per node,
// the view's own (node 0's) being the fragment root; control patterns as
// small objects of their own that GetPatternProvider hands out. They hold a
// node's id, never the node: each call looks it up on the window's thread
// (UiaHost::call) and answers UIA_E_ELEMENTNOTAVAILABLE once it is gone.
#pragma once

#include <cstdint>
#include <memory>

#include "audio/windows/com_ptr.h"
#include "embedder/windows/uia_semantics.h"

namespace engine::windows::uia {

ComPtr<IRawElementProviderSimple> makeNodeProvider(std::shared_ptr<UiaHost> host, std::int32_t id);

}  // namespace engine::windows::uia
