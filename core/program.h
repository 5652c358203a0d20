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

// The lift: the dialog that edits the program's one open lift, and the
// calculators' command that adds to it. In the messages "%1" is the item's
// name (or a file's path), "%2" its place or the reason, "%3" the number of
// items.
inline constexpr std::string_view kLiftTitle = "汇总计算书";
inline constexpr std::string_view kLiftHeaderFrame = "表头";
inline constexpr std::string_view kLiftColumns[] = {"名称", "校核项目", "结论", "利用率"};
inline constexpr std::string_view kLiftRename = "改名…";
inline constexpr std::string_view kLiftDuplicate = "复制";
inline constexpr std::string_view kLiftUp = "上移";
inline constexpr std::string_view kLiftDown = "下移";
inline constexpr std::string_view kLiftRemove = "删除";
inline constexpr std::string_view kLiftAddFromFile = "从输入文件添加…";
inline constexpr std::string_view kLiftOpenItem = "在窗口中打开";
inline constexpr std::string_view kLiftNew = "新建";
inline constexpr std::string_view kLiftOpen = "打开…";
inline constexpr std::string_view kLiftSave = "保存";
inline constexpr std::string_view kLiftSaveAs = "另存为…";
inline constexpr std::string_view kLiftExportPdf = "导出 PDF…";
inline constexpr std::string_view kLiftExportWord = "导出 Word…";
inline constexpr std::string_view kLiftClose = "关闭";
inline constexpr std::string_view kLiftRenameTitle = "改名";
inline constexpr std::string_view kLiftNameLabel = "名称：";
inline constexpr std::string_view kLiftNameTaken = "汇总计算书中已有“%1”。";
inline constexpr std::string_view kLiftRemoveQuestion = "是否删除“%1”？";
// The copy of an item is named after it with this added.
inline constexpr std::string_view kLiftCopySuffix = " 副本";
// "文件：吊装.json（已改动）"
inline constexpr std::string_view kLiftFileLabel = "文件：";
inline constexpr std::string_view kLiftNotSaved = "（未保存）";
inline constexpr std::string_view kLiftChanged = "（已改动）";
inline constexpr std::string_view kLiftSaveTitle = "保存汇总计算书";
inline constexpr std::string_view kLiftOpenTitle = "打开汇总计算书";
inline constexpr std::string_view kLiftFilter = "汇总计算书 (*.json);;所有文件 (*)";
inline constexpr std::string_view kLiftSaveChanges = "汇总计算书已改动，是否保存？";
// The box that asks whether to save changes first.
inline constexpr std::string_view kSaveButton = "保存";
inline constexpr std::string_view kDontSave = "不保存";
inline constexpr std::string_view kExportReportTitle = "导出计算书";
inline constexpr std::string_view kCannotRead = "无法读取 %1\n%2";
inline constexpr std::string_view kCannotWrite = "无法写入 %1\n%2";
// A calculator's command, and its box.
inline constexpr std::string_view kLiftAddItem = "加入汇总计算书…";
inline constexpr std::string_view kLiftAddTitle = "加入汇总计算书";
inline constexpr std::string_view kLiftReplaceQuestion = "汇总计算书中已有“%1”，是否替换？";
inline constexpr std::string_view kLiftReplaced =
    "已替换汇总计算书中的“%1”（第 %2 项），共 %3 项。";
inline constexpr std::string_view kLiftAdded = "已将“%1”加入汇总计算书（第 %2 项），共 %2 项。";

} // namespace varnock::program
