#pragma once
// The program's own texts that are not a check's: the start window's
// shelves, menus and labels, the software declaration, and the words of the
// boxes every window shows. Plain data, so that every front end (the
// windows, the browser page) shows the same.
#include <span>
#include <string_view>

namespace varnock::program {

inline constexpr std::string_view kTitle = "Varnock";
inline constexpr std::string_view kOrganisation = "Quellmark";
inline constexpr std::string_view kGreeting = "^..^开开心心每一天！Tobrin";

// A frame of the start window with its menu of the same caption; a check
// names the shelf it stands on by that caption.
struct Shelf {
    std::string_view caption; // "吊耳强度"
};
inline constexpr std::string_view kLugsShelf = "吊耳强度", kBeamsShelf = "吊梁强度",
                                  kBoltsShelf = "螺栓强度", kLiftShelf = "吊装计算";

// The program's shelves, top to bottom.
std::span<const Shelf> shelves();

inline constexpr std::string_view kExitButton = "退 出 系 统";
inline constexpr std::string_view kExitTitle = "退出系统";
inline constexpr std::string_view kExitQuestion = "是否退出系统？";
inline constexpr std::string_view kFileMenu = "文件";
inline constexpr std::string_view kExitItem = "退出";
inline constexpr std::string_view kHelpMenu = "帮助";
// The menu that lists every check by its title.
inline constexpr std::string_view kChecksMenu = "校核";

inline constexpr std::string_view kDeclarationTitle = "软件声明";
// The declaration's paragraph, then the signature lines pushed to the right.
inline constexpr std::string_view kDeclaration =
    "    本软件由Quellmark组织编制完成。本软件仅供本单位内部学习、使用和技术交流，"
    "对于使用中涉及的技术问题及知识产权问题，Quellmark不承担任何责任。"
    "由于编制时间仓促，软件中难免存在错误和不足之处，恳请各位使用者将使用中"
    "遇到的问题及时反馈，以便进一步改进和完善。衷心感谢各位使用者的支持！";
inline constexpr std::string_view kDeclarationSignature[] = {"    Quellmark", "    2008年1月"};

// The boxes.
inline constexpr std::string_view kInputErrorTitle = "错误信息";
inline constexpr std::string_view kOk = "确定";
inline constexpr std::string_view kCancel = "取消";
inline constexpr std::string_view kSaveInputTitle = "保存输入";
inline constexpr std::string_view kOpenInputTitle = "打开输入";
inline constexpr std::string_view kChooseRow = "文件中有多行输入，请选择要打开的一行：";
// A row of that list: "第 3 行：" and the row's first fields.
inline constexpr std::string_view kRowBefore = "第 ";
inline constexpr std::string_view kRowAfter = " 行：";
inline constexpr std::string_view kReportHeaderTitle = "计算书表头";
inline constexpr std::string_view kReportHeaderCaptions[] = {"工程名称：", "吊装编号：", "计算：",
                                                             "校核：", "审核："};
inline constexpr std::string_view kStaleNote = "输入已改动，结果未更新，请重新计算";

} // namespace varnock::program
