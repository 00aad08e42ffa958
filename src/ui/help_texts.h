// The explanations behind the four help buttons, word for word as the tool
// has always shown them (each line ends with CR LF).
#pragma once

namespace quorvel::help {

inline constexpr char kModel[] = "当前版本支持QT731x及QT96x";
inline constexpr char kServerList[] =
    "为作兼容后续开发，工具直接支持服务器列表菜单的选择操作\r\n"
    "有些旧的对讲机软件可能不支持此列表菜单，可能无效\r\n";
inline constexpr char kApnList[] =
    "APN列表，即可菜单上支持切换APN\r\n"
    "且APN4支持串口修改功能\r\n";
inline constexpr char kSystemParams[] =
    "服务菜单密码 即上述服务器列表信息是在菜单上显示的，此处为菜单密码\r\n";

}  // namespace quorvel::help
