// The count caption of a model-library button, as the host is told to show it.
#include "ModelTestSupport.h"

#include "model/files/FileHost.h"

#include <QObject>

using LibraryCaptionTest = ModelTest;

TEST_F(LibraryCaptionTest, CountShowsOnlyInLegoMode)
{
    struct Case {
        uint8_t legoMode;
        int count;
        const char *name;
        const char *caption;
    };
    const Case cases[] = {
        {1, 3, "Tower", "[3] Tower"},
        {0, 3, "Tower", "Tower"},
        {2, 3, "Tower", "Tower"}, // only mode 1 is LEGO mode
        {1, 0, "Wall", "[0] Wall"},
        {1, 12, "50%1 off %2", "[12] 50%1 off %2"}, // place markers in a name stay as typed
    };
    const uint8_t savedMode = g_legoMode;
    QObject button;
    for (const Case &c : cases) {
        host.captions.clear();
        host.buttonNames[&button] = QString::fromUtf8(c.name);
        g_legoMode = c.legoMode;
        g_pData->SetCountCaption(&button, c.count);
        ASSERT_EQ(host.captions.size(), 1) << c.name;
        EXPECT_EQ(host.captions[0].first, &button);
        EXPECT_EQ(host.captions[0].second, QString::fromUtf8(c.caption)) << int(c.legoMode);
    }
    g_legoMode = savedMode;
}

TEST_F(LibraryCaptionTest, NoButtonNoCaption)
{
    g_pData->SetCountCaption(nullptr, 3);
    EXPECT_TRUE(host.captions.isEmpty());
}
