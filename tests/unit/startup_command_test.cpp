/*
 * Checks that startupCommandTarget reduces a startup command to its bare path, dropping outer
 * spaces and quotes, even an unclosed one, and giving empty text when nothing remains.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/startup_command.h"

TEST(StartupCommandTarget, TakesAwayTheQuotesAndTheSpacesAroundThePath) {
    const struct {
        std::u16string command, target;
    } cases[] = {
        {u"\"C:\\Program Files\\zapito\\zapito.exe\"", u"C:\\Program Files\\zapito\\zapito.exe"},
        {u"C:\\tools\\zapito.exe", u"C:\\tools\\zapito.exe"},  // written by hand, without quotes
        {u"  \"C:\\a b\\zapito.exe\" ", u"C:\\a b\\zapito.exe"},
        {u"\"C:\\a b\\zapito.exe", u"C:\\a b\\zapito.exe"},     // the closing quote forgotten
        {u"\"D:\\ツール ł\\zapito.exe\"", u"D:\\ツール ł\\zapito.exe"},
        {u"\"C:\\a  b\\z.exe\"", u"C:\\a  b\\z.exe"},           // spaces inside the path stay
        {u"", u""},
        {u"  ", u""},
        {u"\"\"", u""},
    };
    // The failure message narrows each UTF-16 unit to one char, so Japanese paths print garbled,
    // while the comparison uses the full text.
    for (const auto& c : cases) {
        EXPECT_EQ(startupCommandTarget(c.command), c.target)
            << std::string(c.command.begin(), c.command.end());
    }
}
