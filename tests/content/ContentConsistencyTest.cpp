// The packed tables and pictures must agree with each other: the game looks up
// rows by id without checking the result, so a missing row is a crash on a
// device, not a test failure, unless it is caught here.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <pugixml.hpp>

#include <compare>
#include <cstdlib>
#include <iterator>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace {

const std::string kAssets = ASSETS_DIR;

using Row = std::map<std::string, std::string>;

// Every row of a table, as attribute name -> text, in file order.
std::vector<Row> LoadTable(const std::string& table) {
    pugi::xml_document doc;
    const std::string path = kAssets + "/Config/" + table + ".xml";
    const pugi::xml_parse_result parsed = doc.load_file(path.c_str());
    // EXPECT and not ASSERT, because a failing ASSERT returns without a value and so works only in
    // void functions.
    EXPECT_TRUE(parsed) << path << ": " << parsed.description();
    std::vector<Row> rows;
    // Rows are the root's direct children that carry the table's own name; elements with another
    // name are passed over.
    for (pugi::xml_node node : doc.document_element().children(table.c_str())) {
        Row row;
        for (pugi::xml_attribute a : node.attributes()) row[a.name()] = a.value();
        rows.push_back(row);
    }
    return rows;
}

// A missing field fails the test and reads as 0, so the caller can go on. Text that does not start
// with a number makes std::stoll throw, which ends the test. Trailing text is caught by comparing
// used with the length: "12a" reads as 12 with 2 of 3 characters used.
long long Number(const Row& row, const std::string& field) {
    const auto it = row.find(field);
    if (it == row.end()) {
        ADD_FAILURE() << "row lacks " << field;
        return 0;
    }
    size_t used = 0;
    const long long v = std::stoll(it->second, &used);
    EXPECT_EQ(used, it->second.size()) << field << "=\"" << it->second << "\"";
    return v;
}

std::vector<long long> Ids(const std::vector<Row>& rows) {
    std::vector<long long> ids;
    for (const Row& r : rows) ids.push_back(Number(r, "id"));
    return ids;
}

std::vector<long long> Range(long long first, long long last) {
    std::vector<long long> v;
    for (long long i = first; i <= last; ++i) v.push_back(i);
    return v;
}

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Converts to four bytes per pixel, in memory order R, G, B, A on any machine, which PixelAt
// relies on; pictures with a palette or without alpha come out in the same form. Null means that
// the load or the conversion failed.
Surface LoadRgba(const std::string& path) {
    Surface loaded(IMG_Load(path.c_str()));
    if (!loaded) return nullptr;
    return Surface(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
}

struct Rgba {
    Uint8 r, g, b, a;
    // The defaulted comparison gives both the equality used between neighbours and the ordering
    // that std::map needs for its keys.
    auto operator<=>(const Rgba&) const = default;
};

// The channels are turned into int because a Uint8 would print as a character. gtest uses this
// operator in its failure messages.
std::ostream& operator<<(std::ostream& os, const Rgba& c) {
    return os << "(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << "," << int(c.a) << ")";
}

Rgba PixelAt(const SDL_Surface* s, int x, int y) {
    // Rows are pitch bytes apart, which may be more than w * 4 because of padding. The caller
    // keeps x and y inside the surface.
    const Uint8* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

// True when one of the eight cells around (x, y) has exactly its colour.
bool HasNeighbourOfItsColour(const SDL_Surface* s, int x, int y) {
    const Rgba me = PixelAt(s, x, y);
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const int nx = x + dx, ny = y + dy;
            // (dx || dy) leaves out the cell itself, which would match its own colour. Cells past
            // the edge are skipped, so a corner has three neighbours. Diagonal ones count.
            if ((dx || dy) && nx >= 0 && ny >= 0 && nx < s->w && ny < s->h && PixelAt(s, nx, ny) == me) return true;
        }
    return false;
}

class ContentTables : public ::testing::Test {
protected:
    // IMG_Init returns the formats that are ready, so the PNG bit is tested in its result. This
    // runs once before the suite's tests, and IMG_Quit once after them.
    static void SetUpTestSuite() { ASSERT_EQ(IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG, IMG_INIT_PNG) << IMG_GetError(); }
    static void TearDownTestSuite() { IMG_Quit(); }
};

TEST_F(ContentTables, EveryTableHasItsRequiredIdsOnceEach) {
    const struct {
        const char* table;
        std::vector<long long> ids;  // empty: any ids, but unique and above 0
    } cases[] = {
        {"Config_Frame", Range(1, 90)}, {"Config_Gallery", Range(1, 60)}, {"Config_Level", Range(2, 10)},
        {"Config_Income", Range(1, 5)}, {"Config_Classify", {}},          {"Config_Texture", {}},
        {"Config_Price", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        std::vector<long long> ids = Ids(LoadTable(c.table));
        ASSERT_FALSE(ids.empty());
        // The set drops repeats and sorts: a smaller size reveals a repeated id, and the first
        // element is the smallest one. Row order in the file therefore plays no part in the
        // comparison with c.ids.
        const std::set<long long> unique(ids.begin(), ids.end());
        EXPECT_EQ(unique.size(), ids.size()) << "repeated id";
        EXPECT_GT(*unique.begin(), 0);
        if (!c.ids.empty()) {
            EXPECT_EQ(std::vector<long long>(unique.begin(), unique.end()), c.ids);
        }
    }
}

TEST_F(ContentTables, PhrasesAreNumberedOneToNWithoutGaps) {
    const auto rows = LoadTable("Config_Words");
    ASSERT_GE(rows.size(), 30u);
    // Here the file order counts too: Ids keeps it, so two swapped rows fail just as a gap would.
    EXPECT_EQ(Ids(rows), Range(1, static_cast<long long>(rows.size())));
    for (const Row& r : rows) EXPECT_FALSE(r.at("words").empty()) << "phrase " << r.at("id");
}

TEST_F(ContentTables, PricesAndIncomesArePositiveAndOnlineIncomeSuitsTheTick) {
    for (const char* table : {"Config_Gallery", "Config_Level", "Config_Price"})
        for (const Row& r : LoadTable(table)) EXPECT_GT(Number(r, "price"), 0) << table;
    // login_income is per minute: 30 pays a whole 3 at each tick, while 25 would come to 2.5.
    for (const Row& r : LoadTable("Config_Income")) {
        // The tick pays a tenth of the per-minute income every 6 seconds.
        EXPECT_EQ(Number(r, "login_income") % 10, 0) << "level " << r.at("id");
        EXPECT_GT(Number(r, "login_income"), 0);
        EXPECT_GE(Number(r, "logout_income"), 0);
    }
}

TEST_F(ContentTables, FramesStayOnTheirWall) {
    // Wall-local units: the wall is 1080 x 1000 and a frame at most 280 x 280.
    for (const Row& r : LoadTable("Config_Frame")) {
        // The bounds treat the position as the frame's centre, measured from the middle of the
        // wall: half of 1080 less half of 280 leaves 400 to either side, and 500 - 140 leaves 360
        // up and down.
        EXPECT_LE(std::abs(Number(r, "pos_x")), 540 - 140) << "frame " << r.at("id");
        EXPECT_LE(std::abs(Number(r, "pos_y")), 500 - 140) << "frame " << r.at("id");
    }
}

TEST_F(ContentTables, EveryPictureFindsItsCategoryIncomeAndPrice) {
    std::set<long long> categories, incomes, prices;
    for (const Row& r : LoadTable("Config_Classify")) {
        categories.insert(Number(r, "id"));
        // EveryPictureIsAPaintableImage joins this folder directly with the picture's name, so the
        // slash has to come from the table.
        EXPECT_EQ(r.at("path").back(), '/') << r.at("path");
    }
    for (const Row& r : LoadTable("Config_Income")) incomes.insert(Number(r, "id"));
    for (const Row& r : LoadTable("Config_Price")) prices.insert(Number(r, "id"));

    std::map<long long, int> per_category;
    std::set<long long> award_levels_needed;
    int awards = 0;
    for (const Row& r : LoadTable("Config_Texture")) {
        SCOPED_TRACE(r.at("name"));
        const long long level = Number(r, "level"), ilock = Number(r, "ilock");
        EXPECT_TRUE(categories.count(Number(r, "classify")));
        EXPECT_GE(level, 1);
        EXPECT_LE(level, 5);
        EXPECT_TRUE(incomes.count(level)) << "a hung picture of level " << level << " earns nothing";
        // A price by level is asked for only with ilock 2, so a level may lack a Config_Price row
        // while no such picture uses it.
        if (ilock == 2) {
            EXPECT_TRUE(prices.count(level)) << "no price for level " << level;
        }
        EXPECT_GE(ilock, 0);
        EXPECT_LE(ilock, 4);
        awards += ilock == 3;
        ++per_category[Number(r, "classify")];
    }
    EXPECT_EQ(awards, 9) << "one award picture per gallery level 2..10";
    for (const auto& [id, count] : per_category) EXPECT_GE(count, 16) << "category " << id;
}

TEST_F(ContentTables, PictureIdsOfACategoryRiseAndStayBelowTheNextCategorysFirstId) {
    // Stored progress and gallery slots keep picture ids: a category that ran
    // into the next one's ids would hand a player's picture to another.
    std::map<long long, std::vector<long long>> ids;  // category -> ids in file order
    // Grouping keeps the file order inside each category. Once the rising check below holds,
    // front() is the smallest id of a list and back() the largest.
    for (const Row& r : LoadTable("Config_Texture")) ids[Number(r, "classify")].push_back(Number(r, "id"));
    std::map<long long, long long> first_to_category;
    for (const auto& [category, list] : ids) {
        SCOPED_TRACE("category " + std::to_string(category));
        for (size_t i = 1; i < list.size(); ++i) EXPECT_GT(list[i], list[i - 1]) << "appended out of order";
        first_to_category[list.front()] = category;
    }
    // Categories are visited by their first id, not by category number. If one holds 1 to 20 and
    // the next starts at 18, then 20 < 18 fails. The loop stops one short of the end because the
    // last category has no successor.
    for (auto it = first_to_category.begin(); std::next(it) != first_to_category.end(); ++it) {
        const long long next_first = std::next(it)->first;
        EXPECT_LT(ids[it->second].back(), next_first)
            << "category " << it->second << " runs into category " << std::next(it)->second;
    }
}

TEST_F(ContentTables, PicturesTheGameNamesExistWithTheirRoles) {
    std::map<std::string, Row> by_name;
    std::map<long long, std::string> paths;
    for (const Row& r : LoadTable("Config_Classify")) paths[Number(r, "id")] = r.at("path");
    for (const Row& r : LoadTable("Config_Texture")) by_name[r.at("name")] = r;
    const struct {
        const char* name;
        const char* folder;
        long long ilock;
        long long id;  // 0: any
    } cases[] = {
        {"expression_001", "Expression/", 0, 186},
        {"animal_001", "Animals/", 0, 0},
        {"painting_001", "Paintings/", 4, 0},
        {"painting_002", "Paintings/", 4, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(by_name.count(c.name));
        const Row& r = by_name[c.name];
        EXPECT_EQ(paths[Number(r, "classify")], c.folder);
        EXPECT_EQ(Number(r, "ilock"), c.ilock);
        if (c.id) {
            EXPECT_EQ(Number(r, "id"), c.id);
        }
    }
}

TEST_F(ContentTables, EveryPictureIsAPaintableImage) {
    std::map<long long, std::string> paths;
    for (const Row& r : LoadTable("Config_Classify")) paths[Number(r, "id")] = r.at("path");
    for (const Row& r : LoadTable("Config_Texture")) {
        const std::string file = kAssets + "/Textures/" + paths[Number(r, "classify")] + r.at("name") + ".png";
        SCOPED_TRACE(file);
        const Surface s = LoadRgba(file);
        ASSERT_TRUE(s) << IMG_GetError();
        EXPECT_GE(s->w, 16);
        EXPECT_LE(s->w, 64);
        EXPECT_GE(s->h, 16);
        EXPECT_LE(s->h, 64);
        std::map<Rgba, int> cells;  // opaque colour -> how many cells it paints
        int partial = 0, white = 0, alone = 0;
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x) {
                const Rgba p = PixelAt(s.get(), x, y);
                if (p.a != 0 && p.a != 255) ++partial;
                if (p.a == 255 && p.r == 255 && p.g == 255 && p.b == 255) ++white;
                // From here on only opaque pixels count: transparent background neither adds a
                // colour nor can be a lone cell.
                if (p.a != 255) continue;
                ++cells[p];
                alone += !HasNeighbourOfItsColour(s.get(), x, y);
            }
        // A partly transparent colour gets cells but no palette button, and
        // pure white gets no cell at all: either would leave a hole.
        EXPECT_EQ(partial, 0);
        EXPECT_EQ(white, 0);
        // The map has one entry per opaque colour, so its size is the number of colours: 3 to 24
        // are allowed.
        EXPECT_GE(cells.size(), 3u);
        EXPECT_LE(cells.size(), 24u);
        // A palette button for a stray pixel or two, or a lone cell, is noise
        // the player has to hunt for at the lowest zoom.
        for (const auto& [colour, count] : cells) EXPECT_GE(count, 4) << "colour " << colour;
        // A colour can have four cells or more in all and still leave one apart from the rest, so
        // the count above does not replace this check.
        EXPECT_EQ(alone, 0) << "cells with no neighbour of their colour";
    }
}

TEST_F(ContentTables, TutorialFaceHasExactlyTheTutorialsCells) {
    const Surface s = LoadRgba(kAssets + "/Textures/Expression/expression_001.png");
    ASSERT_TRUE(s) << IMG_GetError();
    std::map<Rgba, int> counts;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            const Rgba p = PixelAt(s.get(), x, y);
            if (p.a != 0) ++counts[p];
        }
    // The colours and counts are exact: 88 black, 240 yellow and 8 red, 336 cells in all. Map
    // equality also fails on an additional colour, and a partly transparent pixel would be one, as
    // the loop skips only alpha 0.
    const std::map<Rgba, int> expected = {{{0, 0, 0, 255}, 88}, {{255, 204, 0, 255}, 240}, {{255, 0, 0, 255}, 8}};
    EXPECT_EQ(counts, expected);
}

TEST_F(ContentTables, ResourcesOtherPartsLoadByNameExist) {
    std::vector<std::string> files = {"Textures/share.png", "audio/draw.wav",   "audio/warn.wav",
                                      "audio/button.wav",   "audio/reward.wav", "audio/bgm.ogg"};
    const struct {
        const char* prefix;
        int count;
    } figures[] = {{"man", 5}, {"woman", 4}};
    // For man 1 this adds man/man_1.png, man/man_head_1.png and man/man_head_1_1.png; the nine
    // figures give 27 files.
    for (const auto& f : figures)
        for (int i = 1; i <= f.count; ++i) {
            const std::string n = std::to_string(i);
            files.push_back("man/" + std::string(f.prefix) + "_" + n + ".png");
            files.push_back("man/" + std::string(f.prefix) + "_head_" + n + ".png");
            files.push_back("man/" + std::string(f.prefix) + "_head_" + n + "_1.png");
        }
    for (int i = 1; i <= 10; ++i)
        for (const char* look : {"wall_", "floor_", "frame_"})
            files.push_back("Textures/gallery/" + std::string(look) + std::to_string(i) + ".png");
    for (const std::string& f : files) {
        // Being able to open the file is all that is asked here; of these files only share.png is
        // also decoded, for its size below.
        SDL_RWops* rw = SDL_RWFromFile((kAssets + "/" + f).c_str(), "rb");
        EXPECT_NE(rw, nullptr) << f;
        if (rw) SDL_RWclose(rw);
    }
    const Surface banner = LoadRgba(kAssets + "/Textures/share.png");
    ASSERT_TRUE(banner);
    EXPECT_EQ(banner->w, 512);
    EXPECT_EQ(banner->h, 256);
}

}  // namespace
