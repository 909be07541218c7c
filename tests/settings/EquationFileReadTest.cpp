// Equation files read from disk, and the messages for the ones that cannot be.

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "io/SystemErrorText.h"
#include "res/Messages.h"
#include "res/TextFormat.h"
#include "settings/EquationFile.h"
#include "settings/EquationFileRead.h"
#include "tests/support/EquationRecordBytes.h"
#include "tests/support/ScratchFolder.h"

TEST(EquationFileRead, GivesTheSettingsOfTheRecord)
{
    ScratchFolder folder;
    // A name that is not UTF-8 is read as given.
    const std::string path = folder.Path("silla\xe9.ecu");
    PutFile(path, EquationRecordBytes("x*y/20", 30));
    PlotSettings settings;
    settings.domain = PlotDomain{-1, 1, -1, 1, 5, 5};
    std::string message;
    ASSERT_TRUE(ReadEquationFile(path, settings, message)) << message;
    EXPECT_STREQ(settings.formula, "x*y/20");
    EXPECT_EQ(settings.rotation, 30);
    EXPECT_FALSE(settings.domain.has_value()) << "a file of the record alone draws the fixed grid";
}

TEST(EquationFileRead, GivesTheDomainOfTheExtension)
{
    ScratchFolder folder;
    const std::string path = folder.Path("dominio.ecu");
    PlotSettings written;
    SetFormula(written, "x*y");
    written.domain = PlotDomain{-3, 3, -1.5, 2.5, 200, 150};
    PutFile(path, EncodeEquationFile(written));
    PlotSettings settings;
    std::string message;
    ASSERT_TRUE(ReadEquationFile(path, settings, message)) << message;
    EXPECT_EQ(settings, written);
}

TEST(EquationFileRead, NamesTheFileAndWhyItCannotBeRead)
{
    ScratchFolder folder;
    PutFile(folder.Path("short.ecu"), std::string(40, '\0'));
    PutFile(folder.Path("open.ecu"), std::string(kEquationRecordSize, 'x'));
    // Bytes after the record are an extension, and must be one whole: cut, not one, or followed by
    // more, the file is damaged.
    PlotSettings withDomain;
    withDomain.domain = PlotDomain{-3, 3, -3, 3, 20, 20};
    PutFile(folder.Path("cut.ecu"), EncodeEquationFile(withDomain).substr(0, kEquationRecordSize + kDomainExtensionSize - 1));
    PutFile(folder.Path("trailing.ecu"), EquationRecordBytes("x*y/20", 30) + std::string(48, 'x'));
    PutFile(folder.Path("long.ecu"), EncodeEquationFile(withDomain) + "x");
    PlotSettings withAxes = withDomain;
    withAxes.axes = true;
    std::string badFlag = EncodeEquationFile(withAxes);
    badFlag.back() = 7;
    PutFile(folder.Path("drawing.ecu"), badFlag);
    PutFile(folder.Path("drawing-cut.ecu"), badFlag.substr(0, badFlag.size() - 1));
    PutFile(folder.Path("drawing-long.ecu"), EncodeEquationFile(withAxes) + "x");
    ASSERT_EQ(::mkdir(folder.Path("carpeta.ecu").c_str(), 0755), 0);
    // A FIFO with a whole record waiting in it is still refused, and at once.
    ASSERT_EQ(::mkfifo(folder.Path("tubo.ecu").c_str(), 0600), 0);
    const int writer = ::open(folder.Path("tubo.ecu").c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(writer, 0);
    const std::string record = EquationRecordBytes("x*y", 10);
    ASSERT_EQ(::write(writer, record.data(), record.size()), static_cast<ssize_t>(record.size()));
    const struct
    {
        const char* name;
        std::string expected;
    } cases[] = {
        {"missing.ecu", FormatText(Messages::kFileCannotRead, {folder.Path("missing.ecu"), SystemErrorText(ENOENT)})},
        {"carpeta.ecu", FormatText(Messages::kFileCannotRead, {folder.Path("carpeta.ecu"), SystemErrorText(EISDIR)})},
        {"short.ecu", FormatText(Messages::kFileTooShort, {folder.Path("short.ecu")})},
        {"open.ecu", FormatText(Messages::kFileNoTerminator, {folder.Path("open.ecu")})},
        {"cut.ecu", FormatText(Messages::kFileTooShort, {folder.Path("cut.ecu")})},
        {"trailing.ecu", FormatText(Messages::kFileBadDomain, {folder.Path("trailing.ecu")})},
        {"long.ecu", FormatText(Messages::kFileBadDomain, {folder.Path("long.ecu")})},
        {"drawing.ecu", FormatText(Messages::kFileBadDrawing, {folder.Path("drawing.ecu")})},
        {"drawing-cut.ecu", FormatText(Messages::kFileTooShort, {folder.Path("drawing-cut.ecu")})},
        {"drawing-long.ecu", FormatText(Messages::kFileBadDrawing, {folder.Path("drawing-long.ecu")})},
        {"tubo.ecu", FormatText(Messages::kFileCannotRead, {folder.Path("tubo.ecu"), Messages::kTargetIsFifo})},
    };
    for (const auto& c : cases) {
        PlotSettings settings;
        SetFormula(settings, "kept");
        std::string message;
        EXPECT_FALSE(ReadEquationFile(folder.Path(c.name), settings, message)) << c.name;
        EXPECT_EQ(message, c.expected);
        EXPECT_STREQ(settings.formula, "kept") << c.name;
    }
    ::close(writer);
}
