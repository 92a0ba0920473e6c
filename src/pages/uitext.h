#pragma once
// The UI text table: every text a window shows at run time, in two languages,
// addressed by group and slot. Windows set their captions from the set in use
// (gUiTextCurrent) when they initialise; nothing translates on its own.
#include <QString>

constexpr int kUiTextGroups = 15;
constexpr int kUiTextSlots = 50;

extern QString gUiTextCurrent[kUiTextGroups][kUiTextSlots];
extern QString gUiTextChinese[kUiTextGroups][kUiTextSlots];
extern QString gUiTextEnglish[kUiTextGroups][kUiTextSlots];

// Fills both language sets and copies one of them into the set in use:
// 0 Chinese, any other value English.
void LoadUiTextSets(int language);
// Number of filled slots (the same in both sets).
int UiTextRowCount();
// gUiTextCurrent[group][slot], or an empty text for an address outside the table.
const QString& UiText(int group, int slot);

// Name of a Windows version by its major.minor number, with the fallback text
// for anything the table does not know; GetWindowsVersionName names the running
// system (never "Windows 10" here, so gIsWindows10 stays 0).
QString WindowsVersionName(int major, int minor);
QString GetWindowsVersionName();
