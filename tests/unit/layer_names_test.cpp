/*
 * Checks lookups by fcstrL in the shared layer-name table: the default names, the answers outside
 * its 16 groups and 17 columns, and the way back from a changed row to the defaults.
 */
#include <gtest/gtest.h>

#include "core/debug_log.h"
#include "layers/layer_names.h"
#include "support/fake_platform.h"

class LayerNamesTest : public CoreTest {};

TEST_F(LayerNamesTest, DefaultsFollowOneRule) {
    EXPECT_EQ(fcstrL(0, 0), "0ｸﾞﾙｰﾌﾟ(ﾃﾞﾌｫﾙﾄ-zapitoEXE)");
    EXPECT_EQ(fcstrL(10, 1), "Aｸﾞﾙｰﾌﾟ-0ﾚｲﾔ(ﾃﾞﾌｫﾙﾄ-zapitoEXE)");
    EXPECT_EQ(fcstrL(15, 16), "Fｸﾞﾙｰﾌﾟ-Fﾚｲﾔ(ﾃﾞﾌｫﾙﾄ-zapitoEXE)");
    // Sizes are in bytes, and half-width kana take one each: a layer name adds a hyphen, a digit
    // and three kana to the 25 of its group.
    for (int group = 0; group < 16; ++group) {
        EXPECT_EQ(fcstrL(group, 0).size(), 25u);
        for (int index = 1; index <= 16; ++index) EXPECT_EQ(fcstrL(group, index).size(), 30u);
    }
    EXPECT_EQ(debugLogIndex(), -1);
}

TEST_F(LayerNamesTest, GroupOutsideTheTableIsLoggedOnceAndAnsweredWithTheMessage) {
    for (int group : {16, -1}) {
        const int before = debugLogIndex();
        EXPECT_EQ(fcstrL(group, 3), "fcstrL内で予期せぬ出力１");
        EXPECT_EQ(debugLogIndex(), before + 1);
        EXPECT_NE(debugLogRing()[debugLogIndex()].find("fcstrL内で予期せぬ出力１"), std::string::npos);
    }
}

TEST_F(LayerNamesTest, IndexOutsideTheRowIsShownAndLogged) {
    EXPECT_EQ(fcstrL(2, 17), "fcLayName内で予期せぬ出力２");
    // Unlike a bad group, a bad index also raises an error dialog.
    EXPECT_EQ(dialogs.errors.size(), 1u);
    EXPECT_NE(debugLogRing()[0].find("fcstrL内で予期せぬ出力２"), std::string::npos);
}

TEST_F(LayerNamesTest, EmptyEntryStaysEmptyAndDefaultsRestoreEveryRow) {
    // setRow replaces the whole row, so columns not filled here become empty names and do not fall
    // back to the defaults.
    LayerNameRow row;
    row[0] = "Walls";
    layerNameTable().setRow(3, row);
    EXPECT_EQ(fcstrL(3, 0), "Walls");
    EXPECT_EQ(fcstrL(3, 5), "");
    fcSetDefaultLayName();
    EXPECT_EQ(fcstrL(3, 0), "3ｸﾞﾙｰﾌﾟ(ﾃﾞﾌｫﾙﾄ-zapitoEXE)");
    EXPECT_EQ(fcstrL(3, 5), "3ｸﾞﾙｰﾌﾟ-4ﾚｲﾔ(ﾃﾞﾌｫﾙﾄ-zapitoEXE)");
}
