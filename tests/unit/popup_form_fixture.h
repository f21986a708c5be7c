#pragma once
// The popup window's logic on fakes: the shared state set as a loaded setting.ini would set it,
// a fake clock, and a surface that records what is drawn and where the window goes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/shared_state.h"
#include "popup/popup_form.h"
#include "popup_fakes.h"
#include "support/fake_platform.h"

class PopupFormTest : public CoreTest {
protected:
    PopupFormTest() {
        CM::intScreenWidth = 1280;
        CM::intScreenHeight = 1024;
        CM::strFontName = "ＭＳ ゴシック";
        CM::intFontSize = 12;
        CM::colFontColor = 0x000000;
        CM::colBorderColor = 0x0000FF;
        CM::colBuckGroundColor = 0xE1FFFF;
        CM::intTransparency = 100;
        CM::intPosType = 2;
        CM::intPopVoluntaryXPos = 500, CM::intPopVoluntaryYPos = 400;
        CM::intPopupHiderTime = 1000;
        time.now = 7000;
    }

    // A poll's request: the cursor on a button with this key and name.
    void request(const std::string& key, const std::string& text) {
        CM::strHitKey = key;
        CM::strPopText = text;
        CM::blShowFlag = true;
    }

    // The text of every drawing since the log was last cleared.
    std::vector<std::string> drawnTexts() {
        std::vector<std::string> texts;
        for (const std::string& line : surface.log)
            if (line.rfind("text 3,4 ", 0) == 0) texts.push_back(line.substr(9));
        return texts;
    }

    FakeTime time;
    RecordingSink sink{time};
    RecordingSurface surface;
    bool jwInFront = true;
    TfmShow form{surface, time, time, time, sink, [this] { return jwInFront; }};
};
