// Development panel over the remote configuration: one row per remote key in registration order,
// with the value the controller reads now and where it comes from. Bool rows have a switch and int
// rows step buttons; an edit is kept under "dev_" + key in the store (nothing else reads those keys)
// and shown instead of the controller's value until reset.
#pragma once

#include <string>
#include <vector>

#include "platform/remote/RemoteConfig.h"
#include "platform/scene/Ref.h"
#include "platform/ui/core/UiEvent.h"
#include "platform/ui/lists/RecyclingList.h"

namespace jigsaw {

class Text;

enum class RemoteParamKind { BoolRemoteParam, IntRemoteParam, StringRemoteParam };
enum class RemoteParamSource { Default, Remote, Dev };

struct RemoteParam {
    std::string key;
    RemoteParamKind kind = RemoteParamKind::StringRemoteParam;
    std::string value;  // bools as "true"/"false", ints in decimal
    RemoteParamSource source = RemoteParamSource::Default;
};

const char* ToString(RemoteParamSource source);

class RemoteConfigDebugger : public RecyclingList {
public:
    static constexpr const char* DevKeyPrefix = "dev_";

    // Reads every key (again: controller values, dev overrides) and binds the rows; the opener calls it first.
    void Refresh();
    // An edit from a row: kept under "dev_" + key and shown from now on.
    void SetParamValue(const std::string& key, const std::string& value);
    // Deletes every "dev_" key and shows the controller's values again.
    void ResetDevValues();

    const std::vector<RemoteParam>& Params() const { return _params; }
    void SetInfoText(Text* info);

protected:
    void Awake() override;
    std::unique_ptr<ViewsHolder> CreateViewsHolder(int itemIndex) override;
    void UpdateViewsHolder(ViewsHolder& holder) override;
    int ItemKind(int index) const override;

private:
    void ReadParams();
    RemoteParam ReadParam(const std::string& key, const RemoteConfig::DefaultValue& defaultValue) const;
    void ShowInfo();

    std::vector<RemoteParam> _params;
    Ref<Text> _info;
};

}  // namespace jigsaw
