// Writing runoff module files (RU_Write) and saving (RU_Save, RU_IsChanged):
// the file layout byte for byte, the round trip, the values a save refuses.

#include <limits>

#include "runoff_fixture.h"

namespace qavo::moduletest {
namespace {

using kit::Step;

class RunoffWriterTest : public RunoffTest {
protected:
    // Module 7 as the golden file holds it, with its rainfile and routes.
    RunoffRecord& golden() { return module7(40.05f); }
    std::string goldenText() const { return readPath(dataDir() / "runoff" / "writer" / "GOLDEN.DAT"); }
};

TEST_F(RunoffWriterTest, WritesTheGoldenFile) {
    RunoffRecord& r = golden();
    r.changed = 1;
    EXPECT_EQ(ru.RU_Write(7), 1);
    EXPECT_EQ(readFile("ABCRU7.DAT"), goldenText());
    EXPECT_EQ(r.fileName.trimmed(), at("ABCRU7.DAT"));
    EXPECT_EQ(r.changed, 0);
    EXPECT_EQ(ru.RU_IsChanged(7), 0);
    EXPECT_FALSE(sv.units.isOpen(41));
    expectSilent();
}

TEST_F(RunoffWriterTest, AWrittenFileReadsBackWithWholeNumbersCut) {
    golden();
    ASSERT_EQ(ru.RU_Write(7), 1);
    NetworkModel n(sv);
    Runoff family(sv, n);
    EXPECT_EQ(family.RU_Read(7, ""), 1);
    const RunoffRecord& r = *family.recordFor(7);
    EXPECT_EQ(r.valid, 1);
    EXPECT_EQ(r.name.trimmed(), "O'Brien's Creek");
    EXPECT_FLOAT_EQ(r.SL, 49.0f);
    EXPECT_FLOAT_EQ(r.ST, 300.0f);
    EXPECT_FLOAT_EQ(r.ZMIN, 10.0f);
    EXPECT_FLOAT_EQ(r.ZMAX, 99.0f);
    EXPECT_FLOAT_EQ(r.MAP, 650.0f);
    EXPECT_FLOAT_EQ(r.evaporation[0], 120.0f);
    EXPECT_FLOAT_EQ(r.evaporation[3], 70.0f);
    EXPECT_FLOAT_EQ(r.evaporation[11], 125.0f);
    EXPECT_EQ(n.rg.RG_GetFileName(r.rainfile).trimmed(), at("RAIN1.RAN"));
    EXPECT_EQ(routesOf(r), std::vector<int>({11, 12}));
    expectSilent();
}

TEST_F(RunoffWriterTest, ARainfileOutsideTheDataFolderKeepsItsFolder) {
    const fs::path other = dir / "other";
    fs::create_directory(other);
    fs::copy_file(dir / "RAIN1.RAN", other / "RAIN2.RAN");
    RunoffRecord& r = golden();
    net.rg.RG_Release(r.rainfile);
    r.rainfile = net.rg.RG_Read((other / "RAIN2.RAN").string());
    ASSERT_GE(r.rainfile, 1);
    ASSERT_EQ(ru.RU_Write(7), 1);
    std::string text = readFile("ABCRU7.DAT");
    const std::string line2 =
        text.substr(text.find('\n') + 1, text.find('\n', text.find('\n') + 1) - text.find('\n') - 1);
    // The name keeps the folder that is not the data folder (written in capitals).
    EXPECT_EQ(line2, " 1234.6  650 'OTHER/RAIN2.RAN'");
    kit.clearTranscript();
}

// A rainfile whose name holds an apostrophe, in the data folder or in a
// sub-folder of it named in mixed case: saved, the module file holds the part
// after the data folder in capitals with the apostrophe doubled; read back,
// that name finds the file (the case of each part does not count) and the
// module writes the same bytes again.
TEST_F(RunoffWriterTest, RainfileNamesWithApostrophesAndMixedCaseFoldersReadBack) {
    struct Case {
        std::string name;     // as the file is named on disc
        std::string written;  // as line 2 of the module file names it
        std::string read;     // as the module read back names it, after the data folder
    } cases[] = {
        {"O'Brien.ran", "'O''BRIEN.RAN'", "O'BRIEN.RAN"},
        {"Rain Data/Wet'Year.Ran", "'RAIN DATA/WET''YEAR.RAN'", "RAIN DATA/WET'YEAR.RAN"},
    };
    fs::create_directory(dir / "Rain Data");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::copy_file(dir / "RAIN1.RAN", at(c.name));
        RunoffRecord& r = golden();
        net.rg.RG_Release(r.rainfile);
        r.rainfile = net.rg.RG_Read(at(c.name));
        ASSERT_GE(r.rainfile, 1);
        r.changed = 1;
        ASSERT_EQ(ru.RU_Save(7, 0), 1);
        const std::string written = readFile("ABCRU7.DAT");
        EXPECT_NE(written.find("\n 1234.6  650 " + c.written + "\n"), std::string::npos) << written;
        ASSERT_EQ(ru.RU_Delete(7), 1);

        NetworkModel n(sv);
        Runoff family(sv, n);
        ASSERT_EQ(family.RU_Read(7, ""), 1);
        const RunoffRecord& back = *family.recordFor(7);
        EXPECT_EQ(back.valid, 1);
        EXPECT_EQ(back.name.trimmed(), "O'Brien's Creek");
        ASSERT_GE(back.rainfile, 1);
        EXPECT_EQ(n.rg.RG_GetFileName(back.rainfile).trimmed(), at(c.read));
        fs::remove(at("ABCRU7.DAT"));
        ASSERT_EQ(family.RU_Write(7), 1);
        EXPECT_EQ(readFile("ABCRU7.DAT"), written);
        expectSilent();
        fs::remove(at("ABCRU7.DAT"));
    }
}

TEST_F(RunoffWriterTest, ValuesTheReaderWouldRefuseAreNotSaved) {
    writeFile("ABCRU7.DAT", "the old module file\n");
    struct Case {
        std::function<void(RunoffRecord&)> change;
        std::string field;
        std::string reason;
    } cases[] = {
        {[](RunoffRecord& r) { r.area = 123456.0f; }, "catchment area", "does not fit its field in the module file."},
        {[](RunoffRecord& r) { r.MAP = 12000.0f; }, "M.A.P.", "does not fit its field in the module file."},
        {[](RunoffRecord& r) { r.POW = 10.0f; }, "POW", "does not fit its field in the module file."},
        {[](RunoffRecord& r) { r.TL = std::numeric_limits<float>::quiet_NaN(); }, "TL", "is not a number."},
        {[](RunoffRecord& r) { r.evaporation[3] = 1.5f; }, "evaporation of Jan",
         "is below 2 mm: written as a whole number it reads back below 1.001 mm."},
        {[](RunoffRecord& r) { r.evaporation[0] = 0.0f; }, "evaporation of Oct",
         "is below 2 mm: written as a whole number it reads back below 1.001 mm."},
        {[](RunoffRecord& r) { r.evaporation[5] = 1000.0f; }, "evaporation of Mar",
         "does not fit its field in the module file."},
        {[](RunoffRecord& r) { r.afforestation.values[1] = 123456.0f; }, "afforested area of 1990",
         "does not fit its field in the module file."},
        {[](RunoffRecord& r) { r.percentages[1] = 1000.0f; }, "percentage of outflow route 12",
         "does not fit its field in the module file."},
    };
    RunoffRecord& r = golden();
    const RunoffRecord saved = r;
    for (const auto& c : cases) {
        r = saved;
        c.change(r);
        r.changed = 1;
        oks(1);
        EXPECT_EQ(ru.RU_Save(7, 0), 0) << c.field;
        EXPECT_EQ(r.changed, 1) << c.field;
        EXPECT_EQ(readFile("ABCRU7.DAT"), "the old module file\n") << c.field;
        expectBoxes(
            {okBox("Output File Error", heading("O'Brien's Creek", 7) + "The module was NOT saved: the value of " +
                                            c.field + " " + c.reason + "\rThe module file was left as it was.")});
    }
    // Nothing but the module file and the rainfile is left in the folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 2);
}

TEST_F(RunoffWriterTest, SaveQuestions) {
    golden();
    sv.sg.flags().overwriteAll = 1;
    ASSERT_EQ(ru.RU_Write(7), 1);
    kit.push(Step::no());
    EXPECT_EQ(ru.RU_Save(7, 1), 1);
    ru.recordFor(7)->changed = 1;
    kit.push(Step::yes());
    EXPECT_EQ(ru.RU_Save(7, 1), 1);
    EXPECT_EQ(ru.recordFor(7)->changed, 0);
    EXPECT_EQ(ru.RU_Save(7, 0), 0);
    const std::string h = heading("O'Brien's Creek", 7);
    expectBoxes({
        askYes("Save?", h + "This Runoff Module was not changed - do you want to save it anyway?", 2),
        askYes("Save?", h + "This Runoff Module was changed - do you want to save it?", 1),
    });
}

TEST_F(RunoffWriterTest, IsChangedFollowsTheFileName) {
    RunoffRecord& r = golden();
    struct Case {
        std::string fileName;
        int result;
    } cases[] = {
        {at("ABCRU7.DAT"), 0},  {at("abcru7.dat"), 0}, {"", 1},
        {"/tmp/ABCRU7.DAT", 1}, {at("ABCRV7.DAT"), 1}, {at("XYZRU7.DAT"), 1},
    };
    for (const auto& c : cases) {
        r.changed = 0;
        r.fileName.assign(c.fileName);
        EXPECT_EQ(ru.RU_IsChanged(7), c.result) << c.fileName;
    }
    EXPECT_EQ(ru.RU_IsChanged(-1), 0);
    EXPECT_EQ(ru.RU_IsChanged(8), 0);
}

}  // namespace
}  // namespace qavo::moduletest
