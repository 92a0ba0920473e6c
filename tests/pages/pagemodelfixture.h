#pragma once
// A fresh parameter model published to the pages (nothing marked changed),
// the English texts and clean globals: what a headless page test starts from.
#include <gtest/gtest.h>

#include <memory>

#include "model/audiodata.h"
#include "model/deviceparamimage.h"
#include "pages/pageglobals.h"
#include "pages/uitext.h"

class CPageModelTest : public testing::Test
{
protected:
    void SetUp() override
    {
        LoadUiTextSets(1);
        ResetPageGlobals();
        ResetModelGlobals();
        gDeviceParamImage.Clear();
        model = std::make_unique<CAudioData>();
        model->SetAllDirty(false);
        gAudioData = model.get();
    }
    void TearDown() override { gAudioData = nullptr; }

    std::unique_ptr<CAudioData> model;
};
