/*
 * Holds the unit's parameter words in one flat array, with each module's record found through the
 * kFirstWord offsets, plus two tables of mode names, all in a single global image. Accessors check
 * the module and word before touching the array, and Record exposes a module's words in place.
 * Name rows are fixed-width and padded with spaces.
 */
#include "model/deviceparamimage.h"

#include <cstring>

CDeviceParamImage gDeviceParamImage{};
// These names alias the image's own tables, so writing through either name changes the same bytes.
std::uint8_t (&gModeNames)[image::kModeCount][image::kModeNameLen] = gDeviceParamImage.m_byModeNames;
std::uint8_t (&gHideModeNames)[image::kModeCount][image::kModeNameLen] = gDeviceParamImage.m_byHideModeNames;

// Together these checks prove that the module records tile the array exactly, with no overlap and
// no gap, and end at kRecordWords.
static_assert(image::kFirstWord[25] + image::kWordCount[25] == image::kRecordWords);
static_assert([] {
    for (int m = 1; m < image::kModuleCount; ++m)
        if (image::kFirstWord[m] != image::kFirstWord[m - 1] + image::kWordCount[m - 1])
            return false;
    return true;
}(), "module records must be contiguous");

void CDeviceParamImage::Clear()
{
    *this = CDeviceParamImage{};
}

std::uint16_t CDeviceParamImage::GetWord(int module, int word) const
{
    // An out-of-range request gives 0, which cannot be told apart from a stored zero.
    return image::IsRecordWord(module, word) ? m_wRecords[image::kFirstWord[module] + word] : 0;
}

bool CDeviceParamImage::SetWord(int module, int word, std::uint16_t value)
{
    if (!image::IsRecordWord(module, word))
        return false;
    m_wRecords[image::kFirstWord[module] + word] = value;
    return true;
}

std::uint16_t* CDeviceParamImage::Record(int module)
{
    return image::IsModule(module) ? &m_wRecords[image::kFirstWord[module]] : nullptr;
}

const std::uint16_t* CDeviceParamImage::Record(int module) const
{
    return image::IsModule(module) ? &m_wRecords[image::kFirstWord[module]] : nullptr;
}

static bool SetRow(std::uint8_t (&table)[image::kModeCount][image::kModeNameLen], int index,
                   const char* text, std::size_t len)
{
    // Rejects a bad index, text longer than a row, or a null pointer with a nonzero length. A null
    // pointer with a length of 0 blanks the row.
    if (!image::IsModeIndex(index) || len > (std::size_t)image::kModeNameLen || (!text && len))
        return false;
    // No terminator is written, so a name of full length fills the whole row.
    std::memset(table[index], ' ', image::kModeNameLen);
    if (len)
        std::memcpy(table[index], text, len);
    return true;
}

bool CDeviceParamImage::SetModeName(int index, const char* text, std::size_t len)
{
    return SetRow(m_byModeNames, index, text, len);
}

bool CDeviceParamImage::SetHideModeName(int index, const char* text, std::size_t len)
{
    return SetRow(m_byHideModeNames, index, text, len);
}

void CDeviceParamImage::ClearModeNames()
{
    // Only the mode table is cleared, and to zeros rather than spaces.
    std::memset(m_byModeNames, 0, sizeof m_byModeNames);
}
