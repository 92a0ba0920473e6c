/*
 * Holds the two-language UI text table and builds from it the set of texts that windows read.
 * LoadUiTextSets clears both language arrays, fills them from the row list and copies one of them
 * wholesale into gUiTextCurrent. UiText then reads only that current set, after a bounds check.
 * The three arrays are program-wide and start empty, so a text read before the first load is
 * empty. A separate small table maps Windows major.minor numbers to names.
 */
#include "pages/uitext.h"

#include <iterator>

// The set that windows read. It holds copies, so changes to the language sets reach it only
// through the next LoadUiTextSets.
QString gUiTextCurrent[kUiTextGroups][kUiTextSlots];
// Filled only by LoadUiTextSets; slots that no row names stay empty.
QString gUiTextChinese[kUiTextGroups][kUiTextSlots];
QString gUiTextEnglish[kUiTextGroups][kUiTextSlots];

namespace {
// One text in both languages at a group and slot address. The address is used unchecked as an
// array index, so group must stay below kUiTextGroups and slot below kUiTextSlots; every row here
// does, the largest slot being 33 in group 11.
struct UiTextRow {
    int group;
    int slot;
    const char* english; // UTF-8
    const char* chinese; // UTF-8
};

// Every slot that carries a text; the others stay empty in all three sets.
// Where both languages read the same, the row repeats the text.
const UiTextRow kUiTextRows[] = {
    // group 0
    {0, 0, "Music", "音乐"},
    {0, 1, "Dynamic EQ", "动态均衡"},
    {0, 2, "MIC 1", "麦克1"},
    {0, 3, "MIC 2", "麦克2"},
    {0, 4, "Effect", "效果"},
    {0, 5, "Echo A", "回声A"},
    {0, 6, "Echo B", "回声B"},
    {0, 7, "Reverb", "混响"},
    {0, 8, "Main", "主输出"},
    {0, 9, "Surround", "环绕"},
    {0, 10, "Center", "中置"},
    {0, 11, "SUB", "超低"},
    {0, 12, "Record", "录音评分"},
    {0, 13, "AuxFunction", "辅助功能"},
    {0, 14, "Professional karaoke processor   20.6", "Professional karaoke processor   20.6"},
    {0, 15, "Off Line", "设备未连接"},
    {0, 16, "Aux", "辅助"},
    {0, 17, "Link", "联机"},
    {0, 18, "English", "中文"},
    {0, 19, "Hide Password", "隐藏密码"},
    {0, 20, "OnLine", "设备已连接"},
    {0, 21, "SystemSetting", "隐藏系统设定"},
    {0, 22, "Hide", "隐藏"},
    // group 1
    {1, 0, "Gain", "增益"},
    {1, 1, "Type", "类型"},
    {1, 2, "Freq", "频率"},
    {1, 3, "Q", "Q值"},
    // group 2
    {2, 0, "HP", "高通类型"},
    {2, 1, "HPF", "高通频率点"},
    {2, 2, "LP", "低通类型"},
    {2, 3, "LPF", "低通频率点"},
    // group 3
    {3, 0, "Limit Level", "启动电平"},
    {3, 1, "Attack Time", "启动时间"},
    {3, 2, "Release Time", "释放比例"},
    {3, 3, "Ratio", "压缩比例"},
    // group 4
    {4, 0, "Manual", "手动"},
    {4, 1, "Auto", "自动"},
    {4, 2, "Sing", "唱歌"},
    {4, 3, "Disco", "热舞"},
    {4, 4, "Spectrum", "频谱"},
    {4, 5, "Catch", "捕捉"},
    {4, 6, "Sync", "同步"},
    {4, 7, "Left", "音乐左"},
    {4, 8, "Right", "音乐右"},
    {4, 9, "MIC 1", "麦克1"},
    {4, 10, "MIC 2", "麦克2"},
    {4, 11, "Main L", "主左"},
    {4, 12, "Main R", "主右"},
    {4, 13, "Around L", "环绕左"},
    {4, 14, "Around R", "环绕右"},
    {4, 15, "EQ Reset", "EQ重置"},
    {4, 16, "EQ Bypass", "EQ直通"},
    // group 5
    {5, 0, "Input", "输入选择"},
    {5, 1, "Analog Gain", "模拟增益"},
    {5, 2, "In1 Vol", "输入1音量"},
    {5, 3, "In2 Vol", "输入2音量"},
    {5, 4, "OPTI Vol", "光纤音量"},
    {5, 5, "Key Control", "变调"},
    {5, 6, "Bluetooth", "蓝牙音量"},
    {5, 7, "USB Vol", "USB音量"},
    // group 6
    {6, 0, "DEQ Work Type", "动态均衡工作类型"},
    {6, 1, "Off", "关闭"},
    {6, 2, "Below", "低启动"},
    {6, 3, "Above", "高启动"},
    // group 7
    {7, 0, "Input Level", "输入增益"},
    {7, 1, "Feedback", "啸叫抑制"},
    {7, 2, "Threshold", "启动电平"},
    {7, 3, "Attack Time", "启动时间"},
    {7, 4, "Release Time", "释放时间"},
    {7, 5, "MIC 1 Limit", "麦克风1压限"},
    {7, 6, "MIC 1 Noise", "麦克风1噪声门"},
    {7, 7, "MIC 2 Limit", "麦克风2压限"},
    {7, 8, "MIC 2 Noise", "麦克风2噪声门"},
    // group 8
    {8, 0, "Echo Effect Vol", "回声音量"},
    {8, 1, "Echo Direct Vol", "回声直达声"},
    {8, 2, "Echo Pre-Delay", "回声预延时"},
    {8, 3, "Echo Delay", "回声延时"},
    {8, 4, "Echo Repeat", "回声重复比例"},
    {8, 5, "Right Pre-Delay", "右通道预延时"},
    {8, 6, "Right Delay", "右通道延时"},
    {8, 7, "Rev Effect Vol", "混响音量"},
    {8, 8, "Rev Direct Vol", "混响直达声"},
    {8, 9, "Rev Pre-Delay", "混响预延时"},
    {8, 10, "Rev Delay", "混响时间"},
    {8, 11, "Echo Xover", "回声高低通"},
    {8, 12, "Reverb Xover", "混响高低通"},
    // group 9
    {9, 0, "Music Level", "音乐音量"},
    {9, 1, "MIC Level", "麦克风音量"},
    {9, 2, "EchoA Level", "回声A效果音量"},
    {9, 3, "EchoB Level", "回声B效果音量"},
    {9, 4, "Reverb Level", "混响效果音量"},
    {9, 5, "L Mute", "左静音"},
    {9, 6, "R Mute", "右静音"},
    {9, 7, "Left Delay", "左通道延时"},
    {9, 8, "Right Delay", "右通道延时"},
    {9, 9, "Cen Mute", "中置静音"},
    {9, 10, "Sub Mute", "超低静音"},
    {9, 11, "Cen Delay", "中置延时"},
    {9, 12, "Sub Delay", "超低延时"},
    {9, 13, "Main Limit", "主输出压限"},
    {9, 14, "Main LHF", "主输出分频"},
    {9, 15, "Around Limit", "环绕压限"},
    {9, 16, "Around LHF", "环绕分频"},
    {9, 17, "Cen Limit", "中置压限"},
    {9, 18, "Cen LHF", "中置分频"},
    {9, 19, "Sub Limit", "超低压限"},
    {9, 20, "Sub LHF", "超低分频"},
    {9, 21, "Record Limit", "录音评分压限"},
    {9, 22, "Record LHF", "录音评分分频"},
    // group 10
    {10, 0, " User EQ Limit ", " 用户均衡限制 "},
    {10, 1, "Gain Step", "增益步进"},
    {10, 2, "Keep", "保留"},
    {10, 3, "Max Gain", "最大增益"},
    {10, 4, "Current", "当前值"},
    {10, 5, "Max Decay", "最大衰减"},
    {10, 6, "BASS", "低音"},
    {10, 7, "MIDDLE", "中音"},
    {10, 8, "TREBLE", "高音"},
    {10, 9, "BASS", "低音"},
    {10, 10, "MIDDLE", "中音"},
    {10, 11, "TREBLE", "高音"},
    {10, 12, "Music", "音乐"},
    {10, 13, "MIC", "话筒"},
    // group 11
    {11, 0, "Main Setting", "主控界面"},
    {11, 1, "System Setting", "系统设定"},
    {11, 2, "Music Vol", "音乐音量"},
    {11, 3, "MIC Vol", "话筒音量"},
    {11, 4, "Effect Vol", "效果音量"},
    {11, 5, "User Mode Setting", "调用模式"},
    {11, 6, "Key Panel Lock", "联机密码/面板锁"},
    {11, 7, "Enable", "启用"},
    {11, 8, "Disable", "禁用"},
    {11, 9, "Modify Auto Key Lock Password", "密码修改"},
    {11, 10, "Old:", "旧密码:"},
    {11, 11, "New:", "新密码:"},
    {11, 12, "OK", "确定"},
    {11, 13, "Modify", "修改"},
    {11, 14, "IP Address/Port", "IP地址/端口"},
    {11, 15, "OK", "确定"},
    {11, 16, "Maximum Volume Setting", "最大音量设置"},
    {11, 17, "Max Music Volume", "音乐最大音量"},
    {11, 18, "Max MIC Volume", "麦克风最大音量"},
    {11, 19, "Max Effect Volume", "效果最大音量"},
    {11, 20, "Load/Save Mode", "保存/调用模式"},
    {11, 21, "Mode", "模式"},
    {11, 22, "Name", "名称"},
    {11, 23, "Load Mode", "调用设备模式"},
    {11, 24, "Save Mode", "保存设备模式"},
    {11, 25, "No", "序号"},
    {11, 26, "File Name", "文件名称"},
    {11, 27, "Load File Data", "上传数据到设备"},
    {11, 28, "Save Data To PC", "保存数据到电脑"},
    {11, 29, "Mode Name", "模式名称"},
    {11, 30, "Enable Panel Lock Password?", "是否要启用面板锁"},
    {11, 31, "Tip", "提示"},
    {11, 32, "Disable Panel Lock Password?", "是否要关闭面板锁"},
    {11, 33, "Load Mode", "调用模式"},
    // group 12
    {12, 0, "Initial Volume", "初始音量"},
    {12, 1, "Initial Music Volume", "音乐初始音量"},
    {12, 2, "Initial MIC Volume", "话筒初始音量"},
    {12, 3, "Initial Effect Volume", "效果初始音量"},
    {12, 4, "Music To Main HP", "音乐到主输出高通类型"},
    {12, 5, "Music To Main HPF", "音乐到主输出高通频率"},
    {12, 6, "Sync Button", "同步显示按钮"},
    {12, 7, "Vol Follow", "音量跟随"},
    {12, 8, "L R Channels Alone", "左右通道独立"},
    {12, 9, "Note: turn on function, L R channels can be adjusted independently", "说明:开启此功能，左右通道可独立调节"},
    {12, 10, "Mode Alone Volume", "模式独立音量"},
    {12, 11, "Note: turn on function. The volume of the mode on is controlled by the initial volume of the mode. Proposed closure", "说明:开启此功能，模式开机音量由该模式的初始音量控制，建议关闭"},
    {12, 12, "On", "开"},
    {12, 13, "Off", "关"},
    // group 13
    {13, 0, "Mode switching to", "模式切换为"},
    {13, 1, "Schema is saved as", "模式保存为"},
    {13, 2, "Please connect the device", "请连接设备"},
    {13, 3, "Prompt", "提示"},
    {13, 4, "The old password must be 4 bit password, please reenter it!", "旧密码必须是4位密码,请重新输入!"},
    {13, 5, "Password error", "密码错误"},
    {13, 6, "The new password must be 4 bit password, please reenter it!", "新密码必须是4位密码,请重新输入!"},
    {13, 7, "The password must be 4 bit password, please reenter it!", "确定密码必须是4位密码,请重新输入!"},
    {13, 8, "Password modification completion", "密码修改完成"},
    {13, 9, "Two inputted password inconsistencies", "两次输入的密码不一致"},
    {13, 10, "Please enter the connection IP address", "请输入连接IP地址"},
    {13, 11, "Please enter the full IP address", "请输入完整的IP地址"},
    {13, 12, "Please select the file to upload!", "请选择要上传的文件!"},
    {13, 13, "Tip: when the computer mode is downloaded to the current mode of the device, the current mode parameters of the device will be covered. Please note!", "提示：电脑模式下载到设备当前模式，设备当前模式参数会被覆盖，请注意!"},
    {13, 14, "Upload mode to device", "上传模式到设备"},
    {13, 15, "Does it replace the original model:", "是否替代原来模式:"},
    {13, 16, "Mode Save", "模式保存"},
    {13, 17, "Com search", "Com搜索"},
    {13, 18, "Network search", "网络搜索"},
    {13, 19, "No audio device was found", "未找到音频设备"},
    {13, 20, "Data update, please wait...", "数据更新中，请稍后..."},
    {13, 21, "The program is running!", "程序已经运行!"},
    {13, 22, "Do you want to reset EQ?", "是否重置EQ?"},
    {13, 23, "Reset EQ", "重置EQ"},
    {13, 24, "UnConnect", "未连接"},
    {13, 25, "Connected", "已连接"},
    {13, 26, "Unlock success", "解锁成功"},
    {13, 27, "The panel is locked. Please unlock it.", "面板已锁定，请解锁"},
    {13, 28, "USB search", "USB搜索"},
    {13, 29, "Prompt", "提示"},
    // group 14
    {14, 0, "Unlocked Password", "解锁密码"},
    {14, 1, "Input Password", "请输入密码"},
    {14, 2, "OK", "确定"},
    {14, 3, "Cancel", "取消"},
    {14, 4, "Music", "音乐"},
    {14, 5, "MIC", "麦克风"},
    {14, 6, "Password Error", "密码错误"},
    {14, 7, "Initialize...", "初始化..."},
};
} // namespace

// Counts rows, which equals the filled slots only while no two rows share an address.
int UiTextRowCount() { return int(std::size(kUiTextRows)); }

void LoadUiTextSets(int language)
{
    for (int g = 0; g < kUiTextGroups; ++g) {
        for (int s = 0; s < kUiTextSlots; ++s) {
            // Clearing first makes repeated loads start from the same empty state, so a slot with
            // no row never keeps an older text.
            gUiTextChinese[g][s].clear();
            gUiTextEnglish[g][s].clear();
        }
    }
    for (const UiTextRow& r : kUiTextRows) {
        // The rows are UTF-8, so fromUtf8 is needed for the Chinese texts; the English ones are
        // ASCII and read the same either way.
        gUiTextEnglish[r.group][r.slot] = QString::fromUtf8(r.english);
        gUiTextChinese[r.group][r.slot] = QString::fromUtf8(r.chinese);
    }
    // One set wholesale: the two languages are never mixed.
    const auto& from = language == 0 ? gUiTextChinese : gUiTextEnglish;
    // Every slot is copied, empty ones included, so no text of the previously loaded language
    // survives in the current set.
    for (int g = 0; g < kUiTextGroups; ++g)
        for (int s = 0; s < kUiTextSlots; ++s)
            gUiTextCurrent[g][s] = from[g][s];
}

// Returns a reference into gUiTextCurrent. It stays valid for the program's life, but its text
// changes with the next LoadUiTextSets.
const QString& UiText(int group, int slot)
{
    // A function-local static, so the reference returned for a bad address outlives the call.
    static const QString empty;
    // Both ends of both indices are tested, so a negative or too-large address never reaches the
    // arrays.
    if (group < 0 || group >= kUiTextGroups || slot < 0 || slot >= kUiTextSlots)
        return empty;
    return gUiTextCurrent[group][slot];
}

// Looks up the exact major.minor pair by a linear search: (6, 1) gives "Windows 7", while (10, 1)
// or (4, 0) gets the fallback text.
QString WindowsVersionName(int major, int minor)
{
    struct Known {
        int major, minor;
        const char* name;
    };
    // Static, so the table is built once; the names are plain ASCII, which fromLatin1 reads
    // exactly.
    static const Known known[] = {
        {5, 0, "Windows 2000"}, {5, 1, "Windows XP"}, {5, 2, "Windows 2003"}, {6, 0, "Windows Vista"},
        {6, 1, "Windows 7"},    {6, 2, "Windows 8"},  {6, 3, "Windows 8.1"},  {10, 0, "Windows 10"},
    };
    for (const Known& k : known)
        if (k.major == major && k.minor == minor)
            return QString::fromLatin1(k.name);
    // The fallback text is UTF-8 rather than Latin-1, hence fromUtf8 here, unlike the table names.
    return QString::fromUtf8("当前系统低于Windows 2000，或者高于Windows 10，或者未知系统版本");
}

QString GetWindowsVersionName()
{
    // Not a Windows system: no version number that the table knows.
    return WindowsVersionName(0, 0);
}
