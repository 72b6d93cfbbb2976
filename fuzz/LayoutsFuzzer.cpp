// The layout parser and builder on any text, with the shipped assets for its sprites and
// templates: a layout is refused with its reason or built, never a crash or a runaway.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/layout/LayoutBuilder.h"
#include "engine/layout/LayoutParser.h"
#include "engine/layout/LayoutRegistry.h"
#include "engine/scene/Node.h"
#include "engine/scene/PartCheck.h"
#include "engine/ui/Label.h"

namespace {

// A component with a handler and required parts, so that bindings and part checks run.
class Probe : public engine::Component {
public:
    void OnProbeClick() {}
    void RequireParts(engine::PartCheck& parts) const override {
        parts.Child<engine::Label>("title", "Label").Somewhere<Probe>("Probe");
    }
};

bool Setup() {
    engine::Log::SetEchoToStderr(false);
    engine::Paths::SetAssets(PIXEL_ASSETS_DIR);
    engine::LayoutRegistry::RegisterComponent<Probe>("Probe");
    engine::LayoutRegistry::RegisterHandler<Probe>("OnProbeClick", &Probe::OnProbeClick);
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = Setup();
    (void)ready;
    std::string error;
    const auto roots =
        engine::LayoutParser::ParseText("fuzz.xml", std::string(reinterpret_cast<const char*>(data), size), error);
    if (!roots) return 0;
    engine::LayoutBuilder builder;
    std::vector<std::unique_ptr<engine::Node>> built;
    for (const engine::NodeLayout& root : *roots) built.push_back(builder.Build(root, true));
    builder.CheckBindings(error);
    builder.CheckParts(error);
    return 0;
}
