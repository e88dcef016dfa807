/*
 * Lists the remote configuration keys with value and source, and lets a developer override them
 * locally. Refresh rebuilds _params from the defaults, the stored dev values and the service, and
 * the rows are then bound to it by index. An edit goes from the widget through the row's shared
 * state to SetParamValue, which writes the store and calls Refresh, so a row shows what was read
 * back. Rows are built for one kind of parameter, and ItemKind reports that kind for each index.
 */
#include "content/dev/RemoteConfigDebugger.h"

#include <fmt/format.h>

#include <algorithm>
#include <memory>
#include <type_traits>
#include <variant>

#include "content/dev/DevPanels.h"
#include "content/remote/RemoteConfigController.h"
#include "platform/core/Log.h"
#include "platform/remote/RemoteConfig.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/RectOf.h"
#include "platform/scene/Scene.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/layout/LayoutElement.h"
#include "platform/ui/skin/UiFactory.h"
#include "platform/ui/skin/UiSkin.h"
#include "platform/ui/text/Text.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Toggle.h"

namespace jigsaw {

namespace {

constexpr float RowHeight = 176;
// Used both for the label's size and for fitting the text into it, so a long key shrinks to
// exactly the room it has.
constexpr float KeyWidth = 880;
// Counted in bytes of UTF-8, not in characters.
constexpr size_t ValuePreviewLength = 46;

// What a row's widgets act on; shared with their listeners so no listener holds the row itself.
struct RemoteParamState {
    // Rewritten on each bind. The listeners are added once per row and read the key when they
    // fire, so they follow the row to its new parameter.
    std::string key;
    // The value an int row shows now; the step buttons send this plus or minus one.
    std::int64_t number = 0;
    UiEvent<std::string, std::string> OnParamValueChanged;
};

class RemoteParamView : public ViewsHolder {
public:
    std::shared_ptr<RemoteParamState> state = std::make_shared<RemoteParamState>();
    Ref<Text> keyText;
    Ref<Text> valueText;
    Ref<Text> sourceText;
    // Set for bool rows only and null in the others, which UpdateViewsHolder relies on.
    Ref<Toggle> toggle;
};

// Here y counts downwards from the parent's top edge, while anchored positions count upwards,
// hence the minus sign: y = 96 puts the top of the widget 96 units below the edge.
void PlaceTopLeft(RectTransform& rt, float x, float y, Vector2 size) {
    rt.SetAnchors({0, 1}, {0, 1});
    rt.SetPivot({0, 1});
    rt.SetAnchoredPosition({x, -y});
    rt.SetSizeDelta(size);
}

// On the row's lower line, x from the right edge.
void PlaceRight(RectTransform& rt, float x) {
    rt.SetAnchors({1, 0}, {1, 0});
    // With the pivot halfway up the right side, widgets of different heights share one centre
    // line, 58 units above the card's bottom.
    rt.SetPivot({1, 0.5f});
    rt.SetAnchoredPosition({-x, 58});
}

// One line for the row: blanks collapsed, cut with an ellipsis at a character boundary.
std::string Preview(std::string_view text) {
    std::string out;
    // The extra bytes leave room for the ellipsis, which takes three in UTF-8.
    out.reserve(std::min(text.size(), ValuePreviewLength) + 4);
    bool blank = false;
    for (char c : text) {
        const bool isBlank = c == ' ' || c == '\n' || c == '\r' || c == '\t';
        // Leading blanks are dropped and a run of blanks gives one space, so a tab, "a", two line
        // breaks and "b" become "a b".
        if (isBlank && (blank || out.empty())) continue;
        blank = isBlank;
        // Bytes of the form 10xxxxxx continue a character and are still copied past the limit. A
        // two-byte character that starts when 45 bytes are out is finished at 47, and the next
        // character triggers the cut. Text of exactly 46 bytes gets no ellipsis, because the test
        // needs one more byte.
        if (out.size() >= ValuePreviewLength && (static_cast<unsigned char>(c) & 0xC0) != 0x80) {
            out += "\u2026";
            return out;
        }
        out += isBlank ? ' ' : c;
    }
    // Text made of blanks alone ends up here as well, since none of it was copied.
    if (out.empty()) out = "(empty)";
    return out;
}

// The kind follows from the type in which the default is held, so a key's default decides which
// widgets its row gets and how an override is stored.
RemoteParamKind KindOf(const RemoteConfig::DefaultValue& value) {
    if (std::holds_alternative<bool>(value)) return RemoteParamKind::BoolRemoteParam;
    if (std::holds_alternative<std::int64_t>(value)) return RemoteParamKind::IntRemoteParam;
    return RemoteParamKind::StringRemoteParam;
}

Color SourceColor(RemoteParamSource source) {
    const UiPalette& p = UiSkin::Get().palette;
    switch (source) {
        case RemoteParamSource::Remote: return p.primary;
        case RemoteParamSource::Dev: return p.accent;
        case RemoteParamSource::Default: break;
    }
    return p.textSecondary;
}

}  // namespace

// The switch names each source and has no default label, so a compiler can warn when a source is
// added; the return below it serves Default.
const char* ToString(RemoteParamSource source) {
    switch (source) {
        case RemoteParamSource::Remote: return "remote";
        case RemoteParamSource::Dev: return "dev";
        case RemoteParamSource::Default: break;
    }
    return "default";
}

void RemoteConfigDebugger::SetInfoText(Text* info) {
    _info = info;
    ShowInfo();
}

void RemoteConfigDebugger::Awake() {
    // Must agree with the preferred height that CreateViewsHolder gives each row.
    SetDefaultItemSize(RowHeight);
    SetSpacing(12);
    SetPadding(8, 24);
    SetMeasureOnTwinPass(false);
}

// _params has to be filled first, because ItemKind and the row methods index it with at(), which
// throws when the index is out of range.
void RemoteConfigDebugger::Refresh() {
    ReadParams();
    if (!IsInitialized()) Initialize();
    ResetItems(static_cast<int>(_params.size()));
}

void RemoteConfigDebugger::ReadParams() {
    RemoteConfigController& controller = RemoteConfigController::Instance();
    // Declared outside the if, because defaults may point to it until the loop below is done.
    RemoteConfigController::Defaults built;
    const RemoteConfigController::Defaults* defaults = &controller.RemoteConfigDefaults();
    if (defaults->empty()) {
        // Remote configuration not started (offline services): list the built-in defaults.
        Log::Warning("RemoteConfigDebugger: remote configuration not initialised, showing built-in defaults");
        built = RemoteConfigController::BuildDefaults();
        defaults = &built;
    }
    _params.clear();
    _params.reserve(defaults->size());
    for (const auto& [key, value] : *defaults) _params.push_back(ReadParam(key, value));
    ShowInfo();
}

// Looks in three places in order: the dev override, the built-in default if the service has
// nothing for the key, and otherwise the controller.
RemoteParam RemoteConfigDebugger::ReadParam(const std::string& key, const RemoteConfig::DefaultValue& defaultValue) const {
    RemoteConfigController& controller = RemoteConfigController::Instance();
    const RemoteParamKind kind = KindOf(defaultValue);
    RemoteParam p{key, kind, {}, RemoteParamSource::Default};
    const PreferenceStore& store = PreferenceStore::Main();
    const std::string devKey = DevKeyPrefix + key;
    if (store.HasKey(devKey)) {
        p.source = RemoteParamSource::Dev;
        if (kind == RemoteParamKind::StringRemoteParam) {
            p.value = store.GetString(devKey);
        } else {
            const int v = store.GetInt(devKey);
            // Overrides of bools are stored as ints, and 1 is the only number read as true.
            p.value = kind == RemoteParamKind::BoolRemoteParam ? (v == 1 ? "true" : "false") : std::to_string(v);
        }
        return p;
    }
    const RemoteValueSource source = RemoteConfig::Instance().GetValue(key).source;
    if (source == RemoteValueSource::Static) {
        // The service holds nothing for the key yet (not started): the built-in default is what applies.
        std::visit(
            [&p](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                // The branches are chosen at compile time, because with a plain if the string case
                // would also have to compile std::to_string on a string.
                if constexpr (std::is_same_v<V, bool>) {
                    p.value = v ? "true" : "false";
                } else if constexpr (std::is_same_v<V, std::int64_t>) {
                    p.value = std::to_string(v);
                } else {
                    p.value = v;
                }
            },
            defaultValue);
        return p;
    }
    // A value that the service holds but did not fetch keeps the source Default, though it is
    // still read through the controller below.
    if (source == RemoteValueSource::Remote) p.source = RemoteParamSource::Remote;
    switch (kind) {
        case RemoteParamKind::BoolRemoteParam: p.value = controller.GetBooleanValue(key) ? "true" : "false"; break;
        case RemoteParamKind::IntRemoteParam: p.value = std::to_string(controller.GetInt(key)); break;
        case RemoteParamKind::StringRemoteParam: p.value = controller.GetStringValue(key); break;
    }
    return p;
}

// Accepts only keys that are in the list, since the entry's kind decides how the text is stored.
void RemoteConfigDebugger::SetParamValue(const std::string& key, const std::string& value) {
    auto it = std::find_if(_params.begin(), _params.end(), [&](const RemoteParam& p) { return p.key == key; });
    if (it == _params.end()) {
        Log::Warning("RemoteConfigDebugger: no remote key '{}'", key);
        return;
    }
    PreferenceStore& store = PreferenceStore::Main();
    const std::string devKey = DevKeyPrefix + key;
    if (it->kind == RemoteParamKind::StringRemoteParam) {
        store.SetString(devKey, value);
    } else if (it->kind == RemoteParamKind::BoolRemoteParam) {
        store.SetInt(devKey, value == "true" ? 1 : 0);
    } else {
        std::int64_t number = 0;
        // Text that is not a number leaves the store as it was and skips the refresh.
        if (!RemoteConfigValue::TryParseLong(value, number)) {
            Log::Warning("RemoteConfigDebugger: '{}' is not a number for '{}'", value, key);
            return;
        }
        store.SetInt(devKey, static_cast<int>(number));
    }
    // Replaces the contents of _params, so the iterator found above must not be used after this
    // call.
    Refresh();
}

void RemoteConfigDebugger::ResetDevValues() {
    PreferenceStore& store = PreferenceStore::Main();
    // Goes through the listed parameters and not the store, so the list must have been read
    // before. The loop has to end before Refresh replaces the list.
    for (const RemoteParam& p : _params) store.DeleteKey(DevKeyPrefix + p.key);
    Refresh();
}

void RemoteConfigDebugger::ShowInfo() {
    if (!_info) return;
    const RemoteConfig& service = RemoteConfig::Instance();
    const auto count = [this](RemoteParamSource s) {
        return std::count_if(_params.begin(), _params.end(), [s](const RemoteParam& p) { return p.source == s; });
    };
    // Keys on their default have no count of their own: 20 keys, 5 remote and 2 dev leave 13.
    _info->SetText(fmt::format("{} keys \u00b7 {} remote \u00b7 {} dev \u00b7 fetch: {}{}", _params.size(),
                               count(RemoteParamSource::Remote), count(RemoteParamSource::Dev),
                               ToString(service.LastFetchStatus()),
                               RemoteConfigController::Instance().Initialized() ? "" : " \u00b7 not applied yet"));
}

int RemoteConfigDebugger::ItemKind(int index) const {
    return static_cast<int>(_params.at(static_cast<size_t>(index)).kind);
}

// The index serves only to pick the kind. Texts and values stay blank until UpdateViewsHolder
// binds the row, possibly to another parameter of that kind.
std::unique_ptr<ViewsHolder> RemoteConfigDebugger::CreateViewsHolder(int itemIndex) {
    const UiSkin& skin = UiSkin::Get();
    const UiPalette& p = skin.palette;
    auto view = std::make_unique<RemoteParamView>();
    GameObject& row = GetGameObject().GetScene().CreateUIObject("RemoteParamView");
    view->root = static_cast<RectTransform*>(&row.GetTransform());
    row.AddComponent<LayoutElement>().SetPreferredHeight(RowHeight);
    RectTransform& card = UiFactory::Panel(row.GetTransform(), "Background", {100, RowHeight}, p.surfaceAlt,
                                           skin.metrics.radiusSmall, false);
    card.Stretch(24, 0, 24, 0);

    Text& key = UiFactory::Label(card, "Key", "", TextStyle::Caption, p.textPrimary, TextAnchor::MiddleLeft, true);
    PlaceTopLeft(RectOf(key), 28, 16, {KeyWidth, 52});
    view->keyText = &key;
    Text& value = UiFactory::Label(card, "Value", "", TextStyle::Small, p.textSecondary, TextAnchor::MiddleLeft);
    PlaceTopLeft(RectOf(value), 28, 96, {560, 46});
    view->valueText = &value;
    // Left of the row's control, so the value side reads "source, control".
    const RemoteParamKind kind = _params.at(static_cast<size_t>(itemIndex)).kind;
    // An int row has two 76-unit buttons with a gap of 20, which makes 172: plus covers 28 to 104
    // from the right edge and minus 124 to 200.
    const float controlWidth = kind == RemoteParamKind::BoolRemoteParam  ? 150
                               : kind == RemoteParamKind::IntRemoteParam ? 172
                                                                         : 0;
    Text& source = UiFactory::Label(card, "Source", "", TextStyle::Small, p.textSecondary, TextAnchor::MiddleRight, true);
    // Gives 28 + 150 + 28 = 206 for a bool row, 228 for an int row and 28 for a string row, which
    // has no control.
    PlaceRight(RectOf(source), 28 + controlWidth + (controlWidth > 0 ? 28 : 0));
    RectOf(source).SetSizeDelta({160, 44});
    view->sourceText = &source;

    std::shared_ptr<RemoteParamState> state = view->state;
    Ref<RemoteConfigDebugger> self(this);
    // This listener belongs to the state, so capturing the state as well would make it own itself
    // and never be freed. The strings are taken by value, which keeps them unchanged while Refresh
    // rebinds the row and overwrites the state's key.
    state->OnParamValueChanged.AddListener([self](std::string k, std::string v) {
        if (self) self->SetParamValue(k, v);
    });
    if (kind == RemoteParamKind::BoolRemoteParam) {
        Toggle& toggle = UiFactory::Switch(card, "BoolRemoteParam", false);
        PlaceRight(toggle.GetRectTransform(), 28);
        toggle.onValueChanged.AddListener([state](bool on) {
            state->OnParamValueChanged.Invoke(state->key, on ? "true" : "false");
        });
        view->toggle = &toggle;
    } else if (kind == RemoteParamKind::IntRemoteParam) {
        Button& plus = UiFactory::IconButton(card, "IntRemoteParamPlus", "add", ButtonStyle::Light, 76);
        PlaceRight(plus.GetRectTransform(), 28);
        Button& minus = UiFactory::IconButton(card, "IntRemoteParamMinus", "remove", ButtonStyle::Light, 76);
        PlaceRight(minus.GetRectTransform(), 124);
        // The number is read at the click, not when the button is built: a row bound to 5 sends
        // "6", and after the refresh the next click sends "7".
        plus.onClick.AddListener([state] { state->OnParamValueChanged.Invoke(state->key, std::to_string(state->number + 1)); });
        minus.onClick.AddListener([state] { state->OnParamValueChanged.Invoke(state->key, std::to_string(state->number - 1)); });
    }
    return view;
}

void RemoteConfigDebugger::UpdateViewsHolder(ViewsHolder& holder) {
    auto& view = static_cast<RemoteParamView&>(holder);
    const RemoteParam& p = _params.at(static_cast<size_t>(view.ItemIndex));
    view.state->key = p.key;
    DevPanels::SetFittingText(*view.keyText, p.key, UiFactory::FontSize(TextStyle::Caption), KeyWidth);
    // Both branches become a string_view. The string made by Preview lives until the end of this
    // statement, so the view holds for the whole call.
    view.valueText->SetText(p.kind == RemoteParamKind::StringRemoteParam ? Preview(p.value) : std::string_view(p.value));
    view.sourceText->SetText(ToString(p.source));
    view.sourceText->SetColor(SourceColor(p.source));
    if (p.kind == RemoteParamKind::IntRemoteParam) RemoteConfigValue::TryParseLong(p.value, view.state->number);
    // With a notification, merely scrolling a row into view could run the switch's listener and
    // store a dev override nobody asked for.
    if (view.toggle) view.toggle->SetIsOnWithoutNotify(p.value == "true");
}

}  // namespace jigsaw
