#include "model/audiosystemdata.h"

#include <algorithm>

int gCurMode = 0;
int gHideCurMode = 0;
int gLRLink = 0;
int gMusicInputCount = 5;
int gModeLoadDisabled = 0;

void ResetSystemGlobals()
{
    gCurMode = 0;
    gHideCurMode = 0;
    gLRLink = 0;
    gMusicInputCount = 5;
    gModeLoadDisabled = 0;
}

static std::uint16_t Word(std::int16_t n)
{
    return static_cast<std::uint16_t>(n);
}

void CAudioSystemData::SetSaveMode(std::int16_t n)
{
    m_nSaveMode = n;
    gDeviceParamImage.m_wSaveMode = Word(n);
    m_bDirty[FlagSaveMode] = true;
}

void CAudioSystemData::SetCurMode(std::int16_t n)
{
    m_nCurMode = n;
    gDeviceParamImage.m_wCurMode = Word(n);
    m_bDirty[FlagCurMode] = true;
}

void CAudioSystemData::SetLRLink(std::int16_t n)
{
    m_nLRLink = n;
    gDeviceParamImage.m_wLRLink = Word(n);
    m_bDirty[FlagLRLink] = true;
}

void CAudioSystemData::SetPanelLock(std::int16_t n)
{
    m_nPanelLock = n;
    gDeviceParamImage.m_wPanelLock = Word(n);
    m_bDirty[FlagPanelLock] = true;
}

void CAudioSystemData::SetHideSaveMode(std::int16_t n)
{
    m_nHideSaveMode = n;
    gDeviceParamImage.m_wHideSaveMode = Word(n);
    m_bDirty[FlagHideSaveMode] = true;
}

void CAudioSystemData::SetHideCurMode(std::int16_t n)
{
    m_nHideCurMode = n;
    gDeviceParamImage.m_wHideCurMode = Word(n);
    m_bDirty[FlagHideCurMode] = true;
}

void CAudioSystemData::SetLockPassword(std::int16_t n)
{
    m_nLockPassword = n;
    m_bDirty[FlagLockPassword] = true;
}

bool CAudioSystemData::SetModeName(int i, const std::string& name)
{
    if (!gDeviceParamImage.SetModeName(i, name.data(), name.size()))
        return false;
    m_strModeName[i] = name;
    m_bDirty[FlagModeName] = true;
    return true;
}

bool CAudioSystemData::SetHideModeName(int i, const std::string& name)
{
    if (!gDeviceParamImage.SetHideModeName(i, name.data(), name.size()))
        return false;
    m_strHideModeName[i] = name;
    m_bDirty[FlagHideModeName] = true;
    return true;
}

std::string CAudioSystemData::GetModeName(int i) const
{
    return image::IsModeIndex(i) ? m_strModeName[i] : std::string();
}

std::string CAudioSystemData::GetHideModeName(int i) const
{
    return image::IsModeIndex(i) ? m_strHideModeName[i] : std::string();
}

void CAudioSystemData::SetAllDirty(bool b)
{
    std::fill(std::begin(m_bDirty), std::end(m_bDirty), b);
}

void CAudioSystemData::LoadFromImage(const CDeviceParamImage& image)
{
    m_nCurMode = static_cast<std::int16_t>(image.m_wCurMode);
    m_nSaveMode = static_cast<std::int16_t>(image.m_wSaveMode);
    m_nLRLink = static_cast<std::int16_t>(image.m_wLRLink);
    m_nPanelLock = static_cast<std::int16_t>(image.m_wPanelLock);
    m_nHideCurMode = static_cast<std::int16_t>(image.m_wHideCurMode);
    m_nHideSaveMode = static_cast<std::int16_t>(image.m_wHideSaveMode);

    gCurMode = m_nCurMode;
    gHideCurMode = m_nHideCurMode;
    gLRLink = m_nLRLink != 0 ? 1 : 0;
    gMusicInputCount = std::min<int>(image.m_wInputCount, 5);
    gModeLoadDisabled = image.m_wModeLoadFlag != 0 ? 1 : 0;
}
