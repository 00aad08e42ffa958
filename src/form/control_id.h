// Numeric IDs of the main dialog's controls. The values are the dialog's own
// control IDs; the names say what each control is.
#pragma once

#include <array>

namespace quorvel {

// Each value is the dialog's own numeric ID for that control, so the number, not the name, ties an
// enumerator to its control. 1039, 1043, 1046, 1051 and 1052 are used by no enumerator here.
enum class ControlId : int {
    // Holds no value and appears in none of the arrays below; FormField in form_fields.h uses it
    // as the default control of a field.
    Exit = 2,  // "退出"
    Model = 1001,
    HangzhouPlatformAddress = 1002,
    HangzhouGpsAddress = 1003,
    ShandongPlatformAddress = 1004,
    ShandongGpsAddress = 1005,
    IpDistributionAddress = 1006,
    ClusterAddress = 1007,
    CustomPlatformAddress = 1008,
    CustomGpsAddress = 1009,
    ShowApnMenu = 1010,
    Apn1Account = 1011,
    ApnName = 1012,
    Apn1Password = 1013,
    Apn2Account = 1014,
    Apn2Password = 1015,
    Apn3Account = 1016,
    Apn3Password = 1017,
    Apn4Account = 1018,
    Apn4Password = 1019,
    TtsText = 1020,
    MenuPassword = 1021,
    LcdTime1 = 1022,
    LcdTime2 = 1023,
    LcdTime3 = 1024,
    LcdTime4 = 1025,
    LcdTime5 = 1026,  // read-only: changes only by loading
    DefaultLcdTime = 1027,
    ResetTextMessages = 1028,
    // ModelHelp through Import hold no value and appear in none of the arrays below, so code that
    // walks those arrays never reads them.
    ModelHelp = 1029,
    ServerListHelp = 1030,
    ApnListHelp = 1031,
    SystemParamsHelp = 1032,
    Export = 1033,
    Import = 1034,
    DefaultServer = 1035,
    DefaultApn = 1036,
    TtsEncoding = 1037,
    AuthType = 1038,
    // IndoorVolume, PcbLayers, OutdoorVolume, GpsEnabled, TextMessagesEnabled and DefaultPsn are
    // stored only in the QT731x layout, and ExplosionProof only in QT962x. The form still has the
    // controls under both models.
    IndoorVolume = 1040,
    PcbLayers = 1041,
    OutdoorVolume = 1042,
    ExplosionProof = 1044,
    CustomGpsPort = 1045,
    SecondaryServer = 1047,
    Gps1Server = 1048,
    Gps2Server = 1049,
    Customization = 1050,
    ServerAutoMode = 1053,
    GpsAutoMode = 1054,
    GpsEnabled = 1055,
    TextMessagesEnabled = 1056,
    DefaultPsn = 1057,
};

// The value-carrying controls, by kind.
inline constexpr std::array kTextFields{
    ControlId::HangzhouPlatformAddress, ControlId::HangzhouGpsAddress,
    ControlId::ShandongPlatformAddress, ControlId::ShandongGpsAddress,
    ControlId::IpDistributionAddress,   ControlId::ClusterAddress,
    ControlId::CustomPlatformAddress,   ControlId::CustomGpsAddress,
    ControlId::CustomGpsPort,           ControlId::ApnName,
    ControlId::Apn1Account,             ControlId::Apn1Password,
    ControlId::Apn2Account,             ControlId::Apn2Password,
    ControlId::Apn3Account,             ControlId::Apn3Password,
    ControlId::Apn4Account,             ControlId::Apn4Password,
    ControlId::TtsText,                 ControlId::MenuPassword,
    ControlId::LcdTime1,                ControlId::LcdTime2,
    ControlId::LcdTime3,                ControlId::LcdTime4,
    ControlId::LcdTime5,                ControlId::DefaultLcdTime,
    ControlId::IndoorVolume,            ControlId::PcbLayers,
    ControlId::OutdoorVolume,           ControlId::DefaultPsn,
};

// The list controls, whose value is a selection index rather than text. form_fields.cpp gives each
// of these ten the List kind.
inline constexpr std::array kChoices{
    ControlId::Model,           ControlId::Customization, ControlId::DefaultServer,
    ControlId::SecondaryServer, ControlId::Gps1Server,    ControlId::Gps2Server,
    ControlId::DefaultApn,      ControlId::TtsEncoding,   ControlId::AuthType,
    ControlId::ExplosionProof,
};

// The check boxes. Encoding stores each as a byte 0 or 1, except ResetTextMessages, which takes
// its on and off bytes from the layout.
inline constexpr std::array kCheckBoxes{
    ControlId::ServerAutoMode,    ControlId::GpsAutoMode, ControlId::ShowApnMenu,
    ControlId::ResetTextMessages, ControlId::GpsEnabled,  ControlId::TextMessagesEnabled,
};

// Text fields that take the digits 0-9 only from the keyboard.
inline constexpr std::array kDigitOnlyFields{
    ControlId::MenuPassword, ControlId::IndoorVolume,  ControlId::PcbLayers,
    ControlId::OutdoorVolume, ControlId::CustomGpsPort, ControlId::DefaultPsn,
};

// The five screen-on time boxes, in record order.
inline constexpr std::array kLcdTimeFields{
    ControlId::LcdTime1, ControlId::LcdTime2, ControlId::LcdTime3,
    ControlId::LcdTime4, ControlId::LcdTime5,
};

}  // namespace quorvel
