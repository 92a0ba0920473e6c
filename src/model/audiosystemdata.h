#pragma once
// The unit's system values (module 0x1E): mode names, current and to-be-stored
// user and hidden modes, the left/right link switch, the panel lock and its
// password. Setters mirror into the system part of the device parameter image
// and raise a changed flag; the changed-parameter scan turns the flags into
// frames (CurMode: none; SaveMode: system block 1 of GetSaveMode(); LRLink and
// PanelLock: one word each; LockPassword: block 5; HideSaveMode: block 33 of
// GetHideSaveMode()). No store, no PC mode file part.
#include <cstdint>
#include <string>

#include "model/deviceparamimage.h"

// Published for the pages by LoadFromImage. The raw words stay in the model;
// these copies are normalised where the pages take them as flags or counts.
extern int gCurMode;          // unit's current user mode, as sent (check 0..15 before using as a row)
extern int gHideCurMode;      // unit's current hidden mode, likewise
extern int gLRLink;           // 0 or 1
extern int gMusicInputCount;  // 0..5 music inputs besides "Auto"; 5 at start
extern int gModeLoadDisabled; // 0 or 1
// Start values of the globals above (tests and reconnects start from here).
void ResetSystemGlobals();

class CAudioSystemData
{
public:
    // Flag numbers as the unit's scan knows them; 6..11 carry nothing.
    enum EFlag {
        FlagModeName = 0,
        FlagCurMode = 1,
        FlagSaveMode = 2,
        FlagLRLink = 3,
        FlagPanelLock = 4,
        FlagLockPassword = 5,
        FlagHideModeName = 12,
        FlagHideSaveMode = 13,
        FlagHideCurMode = 14,
        FlagCount = 15,
    };

    CAudioSystemData() = default;

    void SetSaveMode(std::int16_t n);
    void SetCurMode(std::int16_t n);
    void SetLRLink(std::int16_t n);
    void SetPanelLock(std::int16_t n);
    void SetHideSaveMode(std::int16_t n);
    void SetHideCurMode(std::int16_t n);
    // Number only: the caller writes the four characters into the image first.
    void SetLockPassword(std::int16_t n);
    // Row i (0..15) of the name table, space padded to 20 bytes, and flag 0 / 12.
    // False, and nothing changed, for another row or a name over 20 bytes.
    bool SetModeName(int i, const std::string& name);
    bool SetHideModeName(int i, const std::string& name);

    std::int16_t GetSaveMode() const { return m_nSaveMode; }
    std::int16_t GetCurMode() const { return m_nCurMode; }
    std::int16_t GetLRLink() const { return m_nLRLink; }
    std::int16_t GetPanelLock() const { return m_nPanelLock; }
    std::int16_t GetLockPassword() const { return m_nLockPassword; }
    std::int16_t GetHideSaveMode() const { return m_nHideSaveMode; }
    std::int16_t GetHideCurMode() const { return m_nHideCurMode; }
    // Empty for a row outside 0..15.
    std::string GetModeName(int i) const;
    std::string GetHideModeName(int i) const;

    std::int16_t GetChannelIndex() const { return m_nChannelIndex; }
    void SetChannelIndex(std::int16_t n) { m_nChannelIndex = n; }

    void SetModeNameDirty(bool b) { m_bDirty[FlagModeName] = b; }
    bool IsModeNameDirty() const { return m_bDirty[FlagModeName]; }
    void SetCurModeDirty(bool b) { m_bDirty[FlagCurMode] = b; }
    bool IsCurModeDirty() const { return m_bDirty[FlagCurMode]; }
    void SetSaveModeDirty(bool b) { m_bDirty[FlagSaveMode] = b; }
    bool IsSaveModeDirty() const { return m_bDirty[FlagSaveMode]; }
    void SetLRLinkDirty(bool b) { m_bDirty[FlagLRLink] = b; }
    bool IsLRLinkDirty() const { return m_bDirty[FlagLRLink]; }
    void SetPanelLockDirty(bool b) { m_bDirty[FlagPanelLock] = b; }
    bool IsPanelLockDirty() const { return m_bDirty[FlagPanelLock]; }
    void SetLockPasswordDirty(bool b) { m_bDirty[FlagLockPassword] = b; }
    bool IsLockPasswordDirty() const { return m_bDirty[FlagLockPassword]; }
    void SetHideModeNameDirty(bool b) { m_bDirty[FlagHideModeName] = b; }
    bool IsHideModeNameDirty() const { return m_bDirty[FlagHideModeName]; }
    void SetHideSaveModeDirty(bool b) { m_bDirty[FlagHideSaveMode] = b; }
    bool IsHideSaveModeDirty() const { return m_bDirty[FlagHideSaveMode]; }
    void SetHideCurModeDirty(bool b) { m_bDirty[FlagHideCurMode] = b; }
    bool IsHideCurModeDirty() const { return m_bDirty[FlagHideCurMode]; }
    void SetAllDirty(bool b);

    // Values from the system part of the image (not the names, not the
    // password); publishes the globals above; no flag changes.
    void LoadFromImage(const CDeviceParamImage& image);

private:
    void SetField(std::int16_t& nMember, std::uint16_t& wImage, EFlag flag, std::int16_t n);

    std::int16_t m_nChannelIndex = 0;
    std::int16_t m_nLRLink = 1;
    std::int16_t m_nLockPassword = 0;
    std::string m_strModeName[image::kModeCount];
    std::int16_t m_nCurMode = 0;
    std::int16_t m_nSaveMode = 0;
    std::int16_t m_nPanelLock = 0;
    std::string m_strHideModeName[image::kModeCount];
    std::int16_t m_nHideCurMode = 0;
    std::int16_t m_nHideSaveMode = 0;
    bool m_bDirty[FlagCount] = {};
};
