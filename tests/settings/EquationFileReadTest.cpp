// Equation files read from disk, and the messages for the ones that cannot be.

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "io/SystemErrorText.h"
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
    // An earlier domain that the read has to clear, since this file holds none.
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
    // Whole settings are compared, so what was not set before writing must come back at its
    // default too.
    EXPECT_EQ(settings, written);
}

TEST(EquationFileRead, NamesTheFileAndWhyItCannotBeRead)
{
    ScratchFolder folder;
    PutFile(folder.Path("short.ecu"), std::string(40, '\0'));
    // The size is that of a record, so this one is refused for its contents and not for its
    // length.
    PutFile(folder.Path("open.ecu"), std::string(kEquationRecordSize, 'x'));
    // Bytes after the record are an extension, and must be one whole: cut, not one, or followed by
    // more, the file is damaged.
    PlotSettings withDomain;
    withDomain.domain = PlotDomain{-3, 3, -3, 3, 20, 20};
    // One byte short of a whole extension, which is reported as too short and not as damaged.
    PutFile(folder.Path("cut.ecu"), EncodeEquationFile(withDomain).substr(0, kEquationRecordSize + kDomainExtensionSize - 1));
    // 48 bytes are as many as a real domain extension has, so nothing is cut; without its tag they
    // are reported as a damaged domain.
    PutFile(folder.Path("trailing.ecu"), EquationRecordBytes("x*y/20", 30) + std::string(48, 'x'));
    PutFile(folder.Path("long.ecu"), EncodeEquationFile(withDomain) + "x");
    PlotSettings withAxes = withDomain;
    // With the axes on, the drawing options become the last extension, so the file's last byte,
    // set to 7 below, is one of theirs.
    withAxes.axes = true;
    std::string badFlag = EncodeEquationFile(withAxes);
    badFlag.back() = 7;
    PutFile(folder.Path("drawing.ecu"), badFlag);
    // The byte dropped is the 7 itself, so only the missing length is left to report.
    PutFile(folder.Path("drawing-cut.ecu"), badFlag.substr(0, badFlag.size() - 1));
    PutFile(folder.Path("drawing-long.ecu"), EncodeEquationFile(withAxes) + "x");
    ASSERT_EQ(::mkdir(folder.Path("carpeta.ecu").c_str(), 0755), 0);
    // A FIFO with a whole record waiting in it is still refused, and at once.
    ASSERT_EQ(::mkfifo(folder.Path("tubo.ecu").c_str(), 0600), 0);
    // O_RDWR opens the FIFO on Linux with no reader at the other end, where write-only with
    // O_NONBLOCK would fail with ENXIO. The descriptor stays open until the loop is over, because
    // a pipe's waiting bytes are lost once nobody holds it open.
    const int writer = ::open(folder.Path("tubo.ecu").c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(writer, 0);
    const std::string record = EquationRecordBytes("x*y", 10);
    ASSERT_EQ(::write(writer, record.data(), record.size()), static_cast<ssize_t>(record.size()));
    const auto unopened = [&folder](const char* name, const std::string& why) {
        return "No se puede abrir el archivo " + folder.Path(name) + ": " + why;
    };
    // The message above is for a path that cannot be opened or is no regular file; this one is for
    // a file whose bytes were read and are not a valid equation.
    const auto invalid = [&folder](const char* name, const std::string& why) {
        return "El archivo " + folder.Path(name) + " no es un archivo de ecuación válido: " + why;
    };
    const struct
    {
        const char* name;
        std::string expected;
    } cases[] = {
        {"missing.ecu", unopened("missing.ecu", SystemErrorText(ENOENT))},
        {"carpeta.ecu", unopened("carpeta.ecu", SystemErrorText(EISDIR))},
        {"short.ecu", invalid("short.ecu", "es demasiado corto.")},
        {"open.ecu", invalid("open.ecu", "la fórmula está dañada.")},
        {"cut.ecu", invalid("cut.ecu", "es demasiado corto.")},
        {"trailing.ecu", invalid("trailing.ecu", "el dominio y la malla están dañados.")},
        {"long.ecu", invalid("long.ecu", "el dominio y la malla están dañados.")},
        {"drawing.ecu", invalid("drawing.ecu", "las opciones de dibujo están dañadas.")},
        {"drawing-cut.ecu", invalid("drawing-cut.ecu", "es demasiado corto.")},
        {"drawing-long.ecu", invalid("drawing-long.ecu", "las opciones de dibujo están dañadas.")},
        {"tubo.ecu", unopened("tubo.ecu", "es una tubería con nombre (FIFO), no un archivo normal")},
    };
    for (const auto& c : cases) {
        PlotSettings settings;
        // Set beforehand to show that a failed read leaves the caller's settings as they were.
        SetFormula(settings, "kept");
        std::string message;
        EXPECT_FALSE(ReadEquationFile(folder.Path(c.name), settings, message)) << c.name;
        EXPECT_EQ(message, c.expected);
        EXPECT_STREQ(settings.formula, "kept") << c.name;
    }
    ::close(writer);
}
