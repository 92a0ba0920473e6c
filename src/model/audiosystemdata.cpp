/*
 * Keeps the system values as members. Each setter writes the member, the matching field of
 * gDeviceParamImage where there is one, and a changed flag, then notifies. Mode names go to the
 * image first, and the image's check decides whether they are taken. LoadFromImage reads the
 * values back without touching flags and refreshes the page globals.
 */
#include "model/audiosystemdata.h"

#include <algorithm>

#include "model/datadefine.h"

// These start values must stay equal to those in ResetSystemGlobals.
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

// A system value: the member, its field in the image, its changed flag.
void CAudioSystemData::SetField(std::int16_t& nMember, std::uint16_t& wImage, EFlag flag, std::int16_t n)
{
    // The image field receives the same bits as the member, so -1 is stored as 0xFFFF.
    nMember = n;
    wImage = static_cast<std::uint16_t>(n);
    m_bDirty[flag] = true;
    NotifyModelChanged();
}

void CAudioSystemData::SetSaveMode(std::int16_t n)
{
    SetField(m_nSaveMode, gDeviceParamImage.m_wSaveMode, FlagSaveMode, n);
}

void CAudioSystemData::SetCurMode(std::int16_t n)
{
    SetField(m_nCurMode, gDeviceParamImage.m_wCurMode, FlagCurMode, n);
}

void CAudioSystemData::SetLRLink(std::int16_t n)
{
    SetField(m_nLRLink, gDeviceParamImage.m_wLRLink, FlagLRLink, n);
}

void CAudioSystemData::SetPanelLock(std::int16_t n)
{
    SetField(m_nPanelLock, gDeviceParamImage.m_wPanelLock, FlagPanelLock, n);
}

void CAudioSystemData::SetHideSaveMode(std::int16_t n)
{
    SetField(m_nHideSaveMode, gDeviceParamImage.m_wHideSaveMode, FlagHideSaveMode, n);
}

void CAudioSystemData::SetHideCurMode(std::int16_t n)
{
    SetField(m_nHideCurMode, gDeviceParamImage.m_wHideCurMode, FlagHideCurMode, n);
}

void CAudioSystemData::SetLockPassword(std::int16_t n)
{
    // Only the member and the flag change here; no image field is written.
    m_nLockPassword = n;
    m_bDirty[FlagLockPassword] = true;
    NotifyModelChanged();
}

bool CAudioSystemData::SetModeName(int i, const std::string& name)
{
    // The image check runs first, so a rejected row or name leaves the member and the flag as they
    // were. It also keeps i inside m_strModeName.
    if (!gDeviceParamImage.SetModeName(i, name.data(), name.size()))
        return false;
    m_strModeName[i] = name;
    m_bDirty[FlagModeName] = true;
    NotifyModelChanged();
    return true;
}

bool CAudioSystemData::SetHideModeName(int i, const std::string& name)
{
    if (!gDeviceParamImage.SetHideModeName(i, name.data(), name.size()))
        return false;
    m_strHideModeName[i] = name;
    m_bDirty[FlagHideModeName] = true;
    NotifyModelChanged();
    return true;
}

std::string CAudioSystemData::GetModeName(int i) const
{
    // The index is checked before the array is read.
    return image::IsModeIndex(i) ? m_strModeName[i] : std::string();
}

std::string CAudioSystemData::GetHideModeName(int i) const
{
    return image::IsModeIndex(i) ? m_strHideModeName[i] : std::string();
}

void CAudioSystemData::SetAllDirty(bool b)
{
    // Clearing the flags sends no notification; raising them does.
    std::fill(std::begin(m_bDirty), std::end(m_bDirty), b);
    if (b)
        NotifyModelChanged();
}

void CAudioSystemData::LoadFromImage(const CDeviceParamImage& image)
{
    // Each unsigned word is cast to int16, so a word above 32767 becomes negative.
    m_nCurMode = static_cast<std::int16_t>(image.m_wCurMode);
    m_nSaveMode = static_cast<std::int16_t>(image.m_wSaveMode);
    m_nLRLink = static_cast<std::int16_t>(image.m_wLRLink);
    m_nPanelLock = static_cast<std::int16_t>(image.m_wPanelLock);
    m_nHideCurMode = static_cast<std::int16_t>(image.m_wHideCurMode);
    m_nHideSaveMode = static_cast<std::int16_t>(image.m_wHideSaveMode);

    gCurMode = m_nCurMode;
    gHideCurMode = m_nHideCurMode;
    // Only the link and load flags are reduced to 0 or 1; the mode numbers are published as read,
    // without a range check.
    gLRLink = m_nLRLink != 0 ? 1 : 0;
    // The count is capped at 5, so an image count of 7 publishes 5 and a count of 3 publishes 3.
    gMusicInputCount = std::min<int>(image.m_wInputCount, 5);
    gModeLoadDisabled = image.m_wModeLoadFlag != 0 ? 1 : 0;
}
