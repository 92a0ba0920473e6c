#pragma once
// Text fields of the device parameter image and small string and file
// helpers, as free functions.
//
// A fixed-width text field is n bytes (20 for a mode name, 4 for the panel
// password): the text from the first byte on, the rest spaces, no
// terminator. The unit may also put zero bytes in one; readers stop there.
// Texts are 8-bit (Latin-1) on the unit's side.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <string>

// The text of a fixed-width field: its n bytes up to the first zero byte.
// Trailing spaces stay. Any byte values are accepted.
QString CharsToCString(const char* field, int n);
QString CharsToCString(const std::uint8_t* field, int n);
// The same text as prompts and lists show it: without the trailing space
// padding (leading spaces and the field itself stay as they are).
QString CharsToShownText(const std::uint8_t* field, int n);

// Writes text into a fixed-width field, space padded, no terminator; nothing
// beyond byte n - 1 is touched. A text longer than n bytes, or one with a
// character that has no 8-bit form, shows "char Len error", leaves the field
// as it was and returns false: the caller must then stop, so that nothing
// goes on with the old value.
bool CStringToField(char* field, int n, const QString& text);
bool CStringToField(std::uint8_t* field, int n, const QString& text);
// Like CStringToField, but the text must be shorter than n: spaces fill bytes
// m .. n - 2 and byte n - 1 is a zero.
bool CStringToTerminatedField(char* field, int n, const QString& text);

// ---- general helpers
std::string GetTimeString();   // "2024-01-02 03:04:05.678", local time
QString GetTimeCString();
QString GetTimeStamp();        // "2024_01_02_030405678"
std::string SwapHexPairs(const std::string& text);      // "A1B2C3" -> "C3B2A1"; a lone last character is dropped
std::string IntToHex(int value, int digits);            // digits 1..8 upper-case, zero padded; 0: "%02X" of 0; else ""
int HexToInt(const char* text, int defaultValue);       // any non-hex character (or null) gives defaultValue
std::string BytesToHex(const std::string& bytes);
std::string HexToBytes(const std::string& hex);
int StringToInt(const std::string& text);               // leading decimal number as atoi reads it, clamped to int
int CStringToInt(const QString& text);
QString IntToCString(int value);
int DigitsToInt(const std::string& text, int defaultValue);       // only 0-9 allowed ("" gives 0)
int CStringDigitsToInt(const QString& text, int defaultValue);
int StringToIntInRange(const std::string& text, int min, int max, int defaultValue);
std::string EmptyStringA(const std::string& unused);
std::string EmptyStringB(const std::string& unused);
std::string CStringToStdString(const QString& text);    // Latin-1 bytes
QString StdStringToCString(const std::string& text);
std::string CharsToStdString(const char* data, int length);
// A new zero-terminated copy; the caller frees it with delete[].
char* StdStringToChars(const std::string& text);
QByteArray CStringToChars(const QString& text);          // owns its bytes
void DiscardCString(const QString& text);
int ReturnZero();
QString BstrToCString(const wchar_t* text);             // null gives ""

// ---- files and folders
bool FileExists(const QString& path);
bool CreateFolderPath(const QString& path);   // false when already a folder; else creates it and its parents
bool MakeFolderPath(QString& path);           // appends '/' when missing, then makes every folder of it
bool MoveFileIfExists(const QString& from, const QString& to);
bool CopyFileOver(const QString& from, const QString& to);
bool CreateFolder(const QString& path);
std::uint32_t GetFileSizeByName(const QString& path);   // low 32 bits; 0 for a missing file
bool DeleteFileByName(const QString& path);
bool RemoveFolder(const QString& path);       // an empty folder only
QString GetExeFolderByFind();
QString GetExeFolder();                       // the executable's folder, no trailing separator
// The folder of the PC mode files: "Mode" beside the executable while the
// program may write there; an installed program (its folder belongs to the
// system) keeps them in the user's data folder, <user data>/Mode.
QString GetModeFolder();
QString ModeFolderFor(const QString& exeFolder, const QString& userDataFolder);
qint64 GetFolderSize(const QString& folder);  // every file below it, sub-folders included
bool CopyFolder(const QString& from, const QString& to);
