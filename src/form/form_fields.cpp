/*
 * Builds one constexpr table of every form setting, giving each its dotted name, control, kind,
 * caption, accepted limit and the layouts that store it, and answers lookups against it by name or
 * by control. Small constexpr builders fill a default FormField, so each table row states only
 * what differs from it. ShowField and SetField are the two directions between a row and a
 * FormState. ShowField reads a value as the window shows it. SetField checks a typed value and
 * applies it through ChooseItem, ClickCheckTo and EnterGreetingHex, so picks and clicks carry
 * their side effects. LimitText turns a row's limit into the words that SetList's error message
 * ends with.
 */
#include "form/form_fields.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "form/number_text.h"
#include "form/option_lists.h"
#include "form/text_fields.h"
#include "form/tts_hex.h"
#include "form/user_actions.h"
#include "form/utf_text.h"
#include "form/value_limits.h"

namespace quorvel {
namespace {

using C = ControlId;
using K = FieldKind;

// The longest text each text box may hold, from the tables encoding checks.
constexpr std::size_t TextMax(ControlId id) {
    // The lookup runs in order: a server address row, then the APN name, then the TTS text. Any
    // other id, including the APN accounts and passwords, falls through to kApnTextMax. Being
    // constexpr, it runs while kFields is built.
    for (const RecordTextField& t : kServerAddressFields) {
        if (t.control == id) return t.maxLength;
    }
    if (id == kApnNameField.control) return kApnNameField.maxLength;
    if (id == kTtsTextField.control) return kTtsTextField.maxLength;
    return kApnTextMax;
}

// Leaves min, max, oneOf and rule at their defaults, so a text limit carries only a length; in the
// table, exact is set only for menu.password.
constexpr FieldLimit Length(std::size_t max, bool exact = false) {
    FieldLimit limit;
    limit.maxLength = max;
    limit.exactLength = exact;
    return limit;
}

// Either bound may be nullopt, meaning no bound on that side. For example, servers.custom.port has
// only a max and prints as "at most" that number.
constexpr FieldLimit Range(std::optional<std::int64_t> min, std::optional<std::int64_t> max,
                           std::string_view rule = {}) {
    FieldLimit limit;
    limit.min = min;
    limit.max = max;
    limit.rule = rule;
    return limit;
}

// The span is stored, not copied, so it must name storage that lives as long as the table, as the
// constant kPcbLayerCounts does.
constexpr FieldLimit OneOf(std::span<const std::int32_t> values) {
    FieldLimit limit;
    limit.oneOf = values;
    return limit;
}

// Every other builder goes through this one. canBeEmpty, greeting and accessibleName keep their
// defaults here and are set afterwards by List, Greeting and Announced.
constexpr FormField Field(std::string_view name, ControlId id, FieldKind kind, std::string_view caption,
                          FieldLimit limit, FieldLayouts layouts) {
    FormField field;
    field.name = name;
    field.control = id;
    field.kind = kind;
    field.caption = caption;
    field.limit = limit;
    field.layouts = layouts;
    return field;
}

constexpr FormField Text(std::string_view name, ControlId id, std::string_view caption) {
    return Field(name, id, K::Text, caption, Length(TextMax(id)), FieldLayouts::Both);
}

constexpr FormField Number(std::string_view name, ControlId id, std::string_view caption,
                           FieldLimit limit, FieldLayouts layouts = FieldLayouts::Both) {
    return Field(name, id, K::Number, caption, limit, layouts);
}

constexpr FormField List(std::string_view name, ControlId id, std::string_view caption, bool canBeEmpty,
                         FieldLayouts layouts = FieldLayouts::Both) {
    FormField field = Field(name, id, K::List, caption, {}, layouts);
    field.canBeEmpty = canBeEmpty;
    return field;
}

constexpr FormField Check(std::string_view name, ControlId id, std::string_view caption,
                          FieldLayouts layouts = FieldLayouts::Both) {
    return Field(name, id, K::Check, caption, {}, layouts);
}

// A field a screen reader announces by a name of its own.
constexpr FormField Announced(FormField field, std::string_view accessibleName) {
    // Takes the field by value and returns the changed copy, so it can wrap any builder's result
    // inside the constexpr table.
    field.accessibleName = accessibleName;
    return field;
}

// Captions that several controls share.
constexpr std::string_view kGpsCaption = "GPS:";
constexpr std::string_view kDefaultCaption = "默认使用";
constexpr std::string_view kAutoCaption = "自动";
constexpr std::string_view kTtsCaption = "开机TTS播放";
constexpr std::string_view kLcdTimesCaption = "LCD屏显示时间(s)";

// The greeting is another way to read and type the TTS text.
constexpr FormField Greeting(std::string_view name) {
    // Shares C::TtsText with the tts.text row but takes kTtsMaxUnits as its length. FormFieldOf
    // skips rows marked greeting, so the control still maps to tts.text.
    FormField field = Field(name, C::TtsText, K::Text, kTtsCaption, Length(kTtsMaxUnits), FieldLayouts::Both);
    field.greeting = true;
    return field;
}

// The rule is text only: NumberLimitText prints it after the range, and nothing in this file
// compares the five boxes.
constexpr FieldLimit kLcdTimeLimit = Range(kLcdTimeMin, kLcdTimeMax, "the five times all different");
constexpr FieldLimit kVolumeLimit = Range(0, kVolumeMax);
constexpr auto kQT731x = FieldLayouts::QT731xOnly;

// FindFormField returns the first row with a given name, so names must be distinct. C::TtsText is
// the one control with two rows.
constexpr std::array kFields{
    List("model", C::Model, "机型", false),
    List("customization", C::Customization, "定制", true),
    // 服务器列表
    Text("servers.hangzhou.platform", C::HangzhouPlatformAddress, "杭州服:"),
    Announced(Text("servers.hangzhou.gps", C::HangzhouGpsAddress, kGpsCaption), "杭州服GPS"),
    Text("servers.shandong.platform", C::ShandongPlatformAddress, "山东服:"),
    Announced(Text("servers.shandong.gps", C::ShandongGpsAddress, kGpsCaption), "山东服GPS"),
    Text("servers.distribution", C::IpDistributionAddress, "IP分发:"),
    Text("servers.cluster", C::ClusterAddress, "集群服:"),
    Text("servers.custom.platform", C::CustomPlatformAddress, "自定义:"),
    Announced(Text("servers.custom.gps", C::CustomGpsAddress, kGpsCaption), "自定义GPS"),
    Announced(Number("servers.custom.port", C::CustomGpsPort, {}, Range(std::nullopt, kPortMax)), "自定义GPS端口"),
    Announced(List("servers.default", C::DefaultServer, kDefaultCaption, true), "默认使用服务器"),
    List("servers.secondary", C::SecondaryServer, "次选服", true),
    List("servers.gps1", C::Gps1Server, "GPS1", false),
    List("servers.gps2", C::Gps2Server, "GPS2", false),
    Announced(Check("servers.auto", C::ServerAutoMode, kAutoCaption), "服务器模式自动"),
    Announced(Check("servers.gps_auto", C::GpsAutoMode, kAutoCaption), "GPS模式自动"),
    // APN列表
    Text("apn.name", C::ApnName, "接入点:"),
    Check("apn.show_menu", C::ShowApnMenu, "显示APN菜单"),
    Text("apn.1.account", C::Apn1Account, "APN1:"),
    Announced(Text("apn.1.password", C::Apn1Password, {}), "APN1密码"),
    Text("apn.2.account", C::Apn2Account, "APN2:"),
    Announced(Text("apn.2.password", C::Apn2Password, {}), "APN2密码"),
    Text("apn.3.account", C::Apn3Account, "APN3:"),
    Announced(Text("apn.3.password", C::Apn3Password, {}), "APN3密码"),
    Text("apn.4.account", C::Apn4Account, "APN4:"),
    Announced(Text("apn.4.password", C::Apn4Password, {}), "APN4密码"),
    Announced(List("apn.default", C::DefaultApn, kDefaultCaption, true), "默认使用APN"),
    // 系统参数
    Text("tts.text", C::TtsText, kTtsCaption),
    Greeting("tts.greeting"),
    List("tts.encoding", C::TtsEncoding, "开机TTS编码", true),
    Field("menu.password", C::MenuPassword, K::Text, "服务器菜单密码", Length(kMenuPasswordLength, true),
          FieldLayouts::Both),
    Check("messages.reset", C::ResetTextMessages, "复位文本消息"),
    Announced(Number("lcd.times.1", C::LcdTime1, kLcdTimesCaption, kLcdTimeLimit), "LCD屏显示时间1"),
    Announced(Number("lcd.times.2", C::LcdTime2, kLcdTimesCaption, kLcdTimeLimit), "LCD屏显示时间2"),
    Announced(Number("lcd.times.3", C::LcdTime3, kLcdTimesCaption, kLcdTimeLimit), "LCD屏显示时间3"),
    Announced(Number("lcd.times.4", C::LcdTime4, kLcdTimesCaption, kLcdTimeLimit), "LCD屏显示时间4"),
    Announced(Number("lcd.times.5", C::LcdTime5, kLcdTimesCaption, kLcdTimeLimit), "LCD屏显示时间5"),
    Number("lcd.default", C::DefaultLcdTime, "默认屏显示时间(s)",
           Range(std::nullopt, std::nullopt, "one of lcd.times.1 to lcd.times.5")),
    List("apn.auth", C::AuthType, "认证类型", true),
    Number("volume.indoor", C::IndoorVolume, "公网室内模式音量", kVolumeLimit, kQT731x),
    Number("pcb.layers", C::PcbLayers, "PCB层数", OneOf(kPcbLayerCounts), kQT731x),
    Number("volume.outdoor", C::OutdoorVolume, "公网室外模式音量", kVolumeLimit, kQT731x),
    List("explosion_proof", C::ExplosionProof, "防爆", false, FieldLayouts::QT962xOnly),
    // 其它
    Check("gps.enabled", C::GpsEnabled, "使能GPS功能，必须使能部标", kQT731x),
    Check("messages.enabled", C::TextMessagesEnabled, "使能文本消息(部标)", kQT731x),
    Number("psn.default", C::DefaultPsn, "默认PSN", Range(kPsnMin, kPsnMax), kQT731x),
};

std::string Decimal(std::int64_t value) { return std::to_string(value); }

// Numbers each item by its position. For a list holding A and B this gives "0 A | 1 B". The TTS
// encoding then adds "; 2-255 keep that byte with nothing selected", with 2 being the item count,
// and a list that may be empty adds "; empty: nothing selected".
std::string ListLimitText(const FormField& field) {
    const OptionList items = OptionListFor(field.control);
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) text += " | ";
        text += Decimal(static_cast<std::int64_t>(i)) + " " + Utf16ToUtf8(items[i]);
    }
    if (field.control == C::TtsEncoding) {
        text += "; " + Decimal(static_cast<std::int64_t>(items.size())) +
                "-255 keep that byte with nothing selected";
    }
    if (field.canBeEmpty) text += "; empty: nothing selected";
    return text;
}

// For a row with both bounds this gives "min to max"; a rule follows after ", ". lcd.default has
// no bounds, so it prints its rule alone. oneOf values are joined by " or ".
std::string NumberLimitText(const FieldLimit& limit) {
    std::string text;
    if (limit.min && limit.max) {
        text = Decimal(*limit.min) + " to " + Decimal(*limit.max);
    } else if (limit.max) {
        text = "at most " + Decimal(*limit.max);
    } else if (limit.min) {
        text = "at least " + Decimal(*limit.min);
    }
    for (std::size_t i = 0; i < limit.oneOf.size(); ++i) {
        text += i == 0 ? "" : " or ";
        text += Decimal(limit.oneOf[i]);
    }
    if (!limit.rule.empty()) text += (text.empty() ? "" : ", ") + std::string(limit.rule);
    return text;
}

// A list index typed as plain decimal digits, or nothing.
std::optional<int> ReadIndex(std::u16string_view value) {
    // Three digits at most keep the index at or below 999, so it cannot overflow. A sign, any
    // other character or an empty value yields nothing: "12" gives 12, while "-1" and "1000" give
    // nothing.
    if (value.empty() || value.size() > 3) return std::nullopt;
    int index = 0;
    for (char16_t c : value) {
        if (c < u'0' || c > u'9') return std::nullopt;
        index = index * 10 + (c - u'0');
    }
    return index;
}

// The value is tried first as an item's exact text, then as an index inside the list, then as a
// kept TTS byte, then as empty. Each failed step changes nothing, so an error leaves the form as
// it was.
std::optional<std::string> SetList(FormState& form, SelectionMembers& members,
                                   const FormField& field, std::u16string_view value) {
    const OptionList items = OptionListFor(field.control);
    const auto item = std::find(items.begin(), items.end(), value);
    if (item != items.end()) {
        ChooseItem(form, members, field.control, static_cast<int>(item - items.begin()));
        return std::nullopt;
    }
    const std::optional<int> index = ReadIndex(value);
    if (index && static_cast<std::size_t>(*index) < items.size()) {
        ChooseItem(form, members, field.control, *index);
        return std::nullopt;
    }
    // What only a record can leave in the form: nothing selected, and for
    // the TTS encoding a remembered value beyond its list.
    constexpr int kByteMax = 255;
    // An index past the list but at most 255 is kept only for the TTS encoding. For example, "200"
    // on a shorter list clears the selection and remembers 200, while "300" falls through to the
    // error.
    if (field.control == C::TtsEncoding && index && *index <= kByteMax) {
        form.SetSelection(field.control, -1);
        members.selectedTtsEncoding = *index;
        return std::nullopt;
    }
    // ReadIndex rejects an empty value, so only this branch accepts one. For the TTS encoding it
    // resets the remembered byte to -1 along with the selection.
    if (value.empty() && field.canBeEmpty) {
        form.SetSelection(field.control, -1);
        if (field.control == C::TtsEncoding) members.selectedTtsEncoding = -1;
        return std::nullopt;
    }
    // Example: tts.encoding given "x" yields `tts.encoding: no item "x" (` followed by the list's
    // LimitText and `)`.
    return std::string(field.name) + ": no item \"" + Utf16ToUtf8(value) + "\" (" +
           LimitText(field) + ")";
}

}  // namespace

std::span<const FormField> FormFields() { return kFields; }

// A linear search over the table; it returns nullptr when no row has the name.
const FormField* FindFormField(std::string_view name) {
    const auto it = std::find_if(kFields.begin(), kFields.end(),
                                 [name](const FormField& f) { return f.name == name; });
    return it == kFields.end() ? nullptr : &*it;
}

// Throws std::out_of_range for a control no row shows, such as ControlId::Exit or a help button.
const FormField& FormFieldOf(ControlId control) {
    const auto it = std::find_if(kFields.begin(), kFields.end(),
                                 [control](const FormField& f) { return f.control == control && !f.greeting; });
    if (it == kFields.end()) throw std::out_of_range("no field shows control " + std::to_string(static_cast<int>(control)));
    return *it;
}

// Both always yields true. A single-layout row is stored only under its own model index.
bool StoredIn(const FormField& field, ModelIndex model) {
    switch (field.layouts) {
    case FieldLayouts::QT731xOnly: return model == kModelQT731x;
    case FieldLayouts::QT962xOnly: return model == kModelQT962x;
    case FieldLayouts::Both: break;
    }
    return true;
}

// The accessible name wins when set. For example, apn.1.password has an empty caption and yields
// "APN1密码".
std::string CaptionText(const FormField& field) {
    return std::string(field.accessibleName.empty() ? field.caption : field.accessibleName);
}

// Examples: menu.password gives "exactly N characters", tts.greeting adds ", written as
// hexadecimal UTF-16 (UNICODE)", and a check gives "0 or 1". The final return is reached only by a
// value outside the enum.
std::string LimitText(const FormField& field) {
    switch (field.kind) {
    case K::Text: {
        std::string text = (field.limit.exactLength ? "exactly " : "at most ") +
                           Decimal(static_cast<std::int64_t>(field.limit.maxLength)) + " characters";
        if (field.greeting) text += ", written as hexadecimal UTF-16 (UNICODE)";
        return text;
    }
    case K::Number: return NumberLimitText(field.limit);
    case K::List: return ListLimitText(field);
    case K::Check: return "0 or 1";
    }
    return {};
}

std::string_view KindName(FieldKind kind) {
    switch (kind) {
    case K::Text: return "text";
    case K::Number: return "number";
    case K::List: return "list";
    case K::Check: return "check";
    }
    return {};
}

// The greeting yields nothing when DecodeTtsHex cannot read the box's text. For a list, an index
// outside the items leaves text empty, and only the TTS encoding then reports the low byte it
// remembers in kept.
std::optional<ShownValue> ShowField(const FormState& form, const SelectionMembers& members,
                                    const FormField& field) {
    ShownValue shown;
    switch (field.kind) {
    case K::Text:
    case K::Number:
        shown.text = form.GetText(field.control);
        if (field.greeting) {
            std::optional<std::u16string> greeting = DecodeTtsHex(shown.text);
            if (!greeting) return std::nullopt;
            shown.text = std::move(*greeting);
        }
        break;
    case K::List: {
        shown.index = form.GetSelection(field.control);
        const OptionList items = OptionListFor(field.control);
        if (shown.index >= 0 && static_cast<std::size_t>(shown.index) < items.size()) {
            shown.text = std::u16string(items[static_cast<std::size_t>(shown.index)]);
        } else if (field.control == C::TtsEncoding) {
            shown.kept = members.selectedTtsEncoding & 0xFF;
        }
        break;
    }
    case K::Check:
        shown.index = form.GetCheck(field.control) ? 1 : 0;
        shown.text = shown.index ? u"1" : u"0";
        break;
    }
    return shown;
}

// Number text is checked only by IsNumberText, and text length not at all; ranges and lengths are
// left to export's checks. Every error is returned before the form is touched.
std::optional<std::string> SetField(FormState& form, SelectionMembers& members,
                                    const FormField& field, std::u16string_view value) {
    switch (field.kind) {
    case K::Number:
        if (!IsNumberText(value)) {
            return std::string(field.name) + ": \"" + Utf16ToUtf8(value) +
                   "\" is not a number (digits, after an optional sign)";
        }
        form.SetText(field.control, value);
        return std::nullopt;
    case K::Text:
        if (field.greeting) {
            EnterGreetingHex(form, members, EncodeTtsHex(value));
        } else {
            form.SetText(field.control, value);
        }
        return std::nullopt;
    case K::List: return SetList(form, members, field, value);
    case K::Check:
        if (value != u"0" && value != u"1") {
            return std::string(field.name) + ": \"" + Utf16ToUtf8(value) + "\" is not 0 or 1";
        }
        // Goes through ClickCheckTo rather than setting the box directly, so a check has the
        // effects its click has in the window.
        ClickCheckTo(form, field.control, value == u"1");
        return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace quorvel
