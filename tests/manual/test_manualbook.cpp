// Tests of the manual's PDF generator: the page rules (a heading, a lead-in
// paragraph and a picture with its caption never torn apart, short tables
// whole), the title page with its table of contents, the errors for pictures
// that would silently vanish, and the written PDF.
//
// Fixtures are small Markdown texts; filler paragraphs push the item under
// test through every position near a page end, so that each rule meets the
// page boundary in at least one row.
#include "tools/manual/ManualBook.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextCursor>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

using Manual::ManualBook;
using Manual::ManualError;

// One line of filler text per paragraph; a page holds about forty.
QString Filler(int paragraphs)
{
    QString text;
    for (int i = 0; i < paragraphs; ++i)
        text += QStringLiteral("Fülltext %1.\n\n").arg(i);
    return text;
}

// A title page and a first chapter, then body.
QString Book(const QString& body)
{
    return QStringLiteral("# Testbuch\n\nUntertitel\n\n## 1 Erstes Kapitel\n\n") + body;
}

class Layout {
public:
    explicit Layout(const QString& markdown, const QDir& pictures = QDir())
        : writer_(dir_.filePath(QStringLiteral("layout.pdf"))), book_(ManualBook::FromMarkdown(markdown, pictures))
    {
        writer_.setResolution(300);
        book_.LayOut(&writer_);
    }
    ManualBook& book() { return book_; }

private:
    QTemporaryDir dir_;
    QPdfWriter writer_;
    ManualBook book_;
};

// A folder with a 400 x 300 picture "bild.png".
class PictureFolder {
public:
    PictureFolder()
    {
        QImage picture(400, 300, QImage::Format_RGB32);
        picture.fill(Qt::darkBlue);
        picture.save(dir_.filePath(QStringLiteral("bild.png")));
    }
    QDir dir() const { return QDir(dir_.path()); }

private:
    QTemporaryDir dir_;
};

// The filler counts that move an item across the end of the first body page
// and the next.
std::vector<int> FillerCounts()
{
    std::vector<int> counts;
    for (int n = 20; n <= 110; ++n)
        counts.push_back(n);
    return counts;
}

TEST(ManualPageRules, HeadingStaysWithWhatFollows)
{
    std::set<int> headingPages;
    for (int n : FillerCounts()) {
        Layout layout(Book(Filler(n) + QStringLiteral("## 2 Zielkapitel\n\nErster Satz des Kapitels.\n")));
        int heading = 0;   // the chapter itself, not its line in the contents
        for (const Manual::Heading& h : layout.book().Headings())
            if (h.Text == QStringLiteral("2 Zielkapitel"))
                heading = h.Page;
        const int next = layout.book().PageOfText(QStringLiteral("Erster Satz des Kapitels."));
        EXPECT_EQ(heading, next) << n << " filler paragraphs";
        headingPages.insert(heading);
    }
    // The heading did travel across page ends.
    EXPECT_GE(headingPages.size(), 3u);
}

TEST(ManualPageRules, LeadInParagraphStaysWithItsList)
{
    for (int n : FillerCounts()) {
        Layout layout(Book(Filler(n) + QStringLiteral("Die Schritte sind:\n\n1. Erster Schritt\n2. Zweiter Schritt\n")));
        EXPECT_EQ(layout.book().PageOfText(QStringLiteral("Die Schritte sind:")),
                  layout.book().PageOfText(QStringLiteral("Erster Schritt")))
            << n << " filler paragraphs";
    }
}

TEST(ManualPageRules, NoSingleLineAloneAtAPageEndOrTop)
{
    QString paragraph = QStringLiteral("Langer Absatz");
    for (int word = 0; word < 90; ++word)
        paragraph += QStringLiteral(" Wort%1").arg(word);
    std::set<int> splits;
    for (int n : FillerCounts()) {
        Layout layout(Book(Filler(n) + paragraph + QStringLiteral("\n\nDanach.\n")));
        const std::vector<int> pages = layout.book().LinePagesOfText(QStringLiteral("Langer Absatz"));
        ASSERT_GE(pages.size(), 5u);
        if (pages.front() == pages.back())
            continue;
        splits.insert(n);
        EXPECT_GE(std::count(pages.begin(), pages.end(), pages.front()), 2) << n << " filler paragraphs";
        EXPECT_GE(std::count(pages.begin(), pages.end(), pages.back()), 2) << n << " filler paragraphs";
    }
    // Paragraphs may still run over a page end.
    EXPECT_FALSE(splits.empty());
}

TEST(ManualPageRules, PictureStaysWithItsCaption)
{
    PictureFolder pictures;
    for (int n : FillerCounts()) {
        Layout layout(Book(Filler(n) + QStringLiteral("![Testbild](bild.png)\n\n*Bild 1: Die Unterschrift*\n\nDanach.\n")),
                      pictures.dir());
        const int picture = layout.book().PageOfText(QString(QChar::ObjectReplacementCharacter));
        EXPECT_EQ(picture, layout.book().PageOfText(QStringLiteral("Bild 1: Die Unterschrift")))
            << n << " filler paragraphs";
    }
}

TEST(ManualPageRules, ShortTableIsNotSplit)
{
    QString table = QStringLiteral("| Spalte A | Spalte B |\n|---|---|\n");
    for (int row = 1; row <= 6; ++row)
        table += QStringLiteral("| Zeile %1 | Wert %1 |\n").arg(row);
    for (int n : FillerCounts()) {
        Layout layout(Book(Filler(n) + table + QStringLiteral("\nDanach.\n")));
        EXPECT_EQ(layout.book().PageOfText(QStringLiteral("Spalte A")),
                  layout.book().PageOfText(QStringLiteral("Zeile 6")))
            << n << " filler paragraphs";
    }
}

TEST(ManualPageRules, MovedItemsLeaveNoEmptyPage)
{
    // A lead-in paragraph and the table it introduces both reach the page
    // end: the pair moves together, nothing stays behind on a page alone.
    QString table = QStringLiteral("| Spalte A | Spalte B |\n|---|---|\n");
    for (int row = 1; row <= 8; ++row)
        table += QStringLiteral("| Zeile %1 | Wert %1 |\n").arg(row);
    for (int n : FillerCounts()) {
        Layout layout(Book(Filler(n) + QStringLiteral("Die Tabelle:\n\n") + table + QStringLiteral("\nDanach.\n")));
        ManualBook& book = layout.book();
        const int lead = book.PageOfText(QStringLiteral("Die Tabelle:"));
        EXPECT_EQ(lead, book.PageOfText(QStringLiteral("Spalte A"))) << n << " filler paragraphs";
        EXPECT_EQ(lead, book.PageOfText(QStringLiteral("Zeile 8"))) << n << " filler paragraphs";
        EXPECT_LE(book.PageCount(), lead + 1) << n << " filler paragraphs";
    }
}

TEST(ManualTitlePage, StandsAloneWithContentsOfTheChapters)
{
    Layout layout(Book(Filler(60) + QStringLiteral("## 2 Zweites Kapitel\n\n") + Filler(70)
                       + QStringLiteral("## 3 Drittes Kapitel\n\nEnde.\n")));
    ManualBook& book = layout.book();
    EXPECT_EQ(book.Title(), QStringLiteral("Testbuch"));

    std::vector<Manual::Heading> chapters;
    for (const Manual::Heading& heading : book.Headings())
        if (heading.Level == 2)
            chapters.push_back(heading);
    ASSERT_EQ(chapters.size(), 3u);
    EXPECT_EQ(chapters[0].Page, 2);   // the title page is a page of its own
    EXPECT_LT(chapters[0].Page, chapters[1].Page);
    EXPECT_LT(chapters[1].Page, chapters[2].Page);

    // Each chapter is listed on the title page with its page number.
    for (const Manual::Heading& chapter : chapters) {
        bool listed = false;
        for (QTextBlock block = book.Document().begin(); block.isValid(); block = block.next()) {
            if (block.text() == chapter.Text && block.blockFormat().headingLevel() == 0) {
                listed = true;
                EXPECT_EQ(book.PageOfText(chapter.Text), 1) << qPrintable(chapter.Text);
                EXPECT_EQ(block.next().text(), QString::number(chapter.Page)) << qPrintable(chapter.Text);
            }
        }
        EXPECT_TRUE(listed) << qPrintable(chapter.Text);
    }
}

TEST(ManualTitlePage, TooLongIsAnError)
{
    EXPECT_THROW(Layout(QStringLiteral("# Testbuch\n\n") + Filler(60) + QStringLiteral("## 1 Kapitel\n\nText.\n")),
                 ManualError);
}

TEST(ManualPictures, MissingOrUnnamedPicturesAreErrors)
{
    PictureFolder pictures;
    struct Case {
        const char* name;
        QString markdown;
        const char* message;
    };
    const Case cases[] = {
        {"missing file", Book(QStringLiteral("![Fehlt](fehlt.png)\n")), "fehlt.png"},
        {"not a picture", Book(QStringLiteral("![Text](.)\n")), "cannot be read"},
        {"no alternative text", Book(QStringLiteral("Text\n\n![](bild.png)\n")), "line 9"},
    };
    for (const Case& c : cases) {
        try {
            ManualBook::FromMarkdown(c.markdown, pictures.dir());
            ADD_FAILURE() << c.name << ": no error";
        } catch (const ManualError& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << c.name << ": " << error.what();
        }
    }
}

TEST(ManualPictures, SizeFollowsScreenResolutionOrGivenWidth)
{
    PictureFolder pictures;
    ManualBook book = ManualBook::FromMarkdown(
        Book(QStringLiteral("![Bild](bild.png)\n\n![Bild](bild.png \"50mm\")\n")), pictures.dir());
    std::vector<double> widths;
    for (QTextBlock block = book.Document().begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat())
                widths.push_back(it.fragment().charFormat().toImageFormat().width());
    ASSERT_EQ(widths.size(), 2u);
    // 400 pixels at 125 dpi are 81.28 mm; 50 mm as given. In 96-dpi units.
    EXPECT_NEAR(widths[0], 400.0 * 96.0 / 125.0, 0.01);
    EXPECT_NEAR(widths[1], 50.0 / 25.4 * 96.0, 0.01);
    EXPECT_EQ(book.PictureFiles(), QStringList{pictures.dir().absoluteFilePath(QStringLiteral("bild.png"))});
}

TEST(ManualNotes, BlockQuoteBecomesOneShadedBox)
{
    ManualBook book = ManualBook::FromMarkdown(
        Book(QStringLiteral("Davor.\n\n> **Wichtig:** erste Zeile\n>\n> zweiter Absatz\n\nDanach.\n")), QDir());
    std::vector<QTextTable*> tables;
    for (auto it = book.Document().rootFrame()->begin(); !it.atEnd(); ++it)
        if (auto* table = qobject_cast<QTextTable*>(it.currentFrame()))
            tables.push_back(table);
    ASSERT_EQ(tables.size(), 1u);
    QTextTable* box = tables.front();
    EXPECT_EQ(box->rows(), 1);
    EXPECT_EQ(box->columns(), 1);
    EXPECT_TRUE(box->format().background().style() != Qt::NoBrush);

    // Both paragraphs of the quote are in the box, the text around it not,
    // and nothing is left indented as a quote.
    QStringList inBox;
    for (QTextBlock block = book.Document().begin(); block.isValid(); block = block.next()) {
        EXPECT_EQ(block.blockFormat().intProperty(QTextFormat::BlockQuoteLevel), 0) << block.text().toStdString();
        if (QTextCursor(block).currentTable() == box)
            inBox.append(block.text());
    }
    EXPECT_EQ(inBox, (QStringList{QStringLiteral("Wichtig: erste Zeile"), QStringLiteral("zweiter Absatz")}));
}

TEST(ManualPdf, TheManualIsLaidOutCompletely)
{
    // The real manual: pictures, tables, notes and many moved items. Every
    // paragraph must have its lines after the page rules have run.
    QTemporaryDir dir;
    QPdfWriter writer(dir.filePath(QStringLiteral("handbuch.pdf")));
    writer.setResolution(300);
    ManualBook book = ManualBook::FromFile(QStringLiteral(VORLA_SOURCE_DIR "/docs/manual/handbuch.md"));
    book.LayOut(&writer);
    int paragraphs = 0;
    QString last;
    for (QTextBlock block = book.Document().begin(); block.isValid(); block = block.next()) {
        if (block.text().isEmpty())
            continue;
        ++paragraphs;
        last = block.text();
        EXPECT_GT(block.layout()->lineCount(), 0) << "not laid out: " << block.text().left(40).toStdString();
    }
    EXPECT_GT(paragraphs, 50);
    // The last paragraph ends on the last page.
    ASSERT_FALSE(book.LinePagesOfText(last).empty());
    EXPECT_EQ(book.LinePagesOfText(last).back(), book.PageCount());
}

TEST(ManualPdf, WritesEveryPageOfTheBook)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("buch.pdf"));
    ManualBook book = ManualBook::FromMarkdown(Book(Filler(120)), QDir());
    book.WritePdf(file);
    QFile pdf(file);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF-"));
    EXPECT_GE(book.PageCount(), 4);
    EXPECT_EQ(bytes.count("/Type /Page") - bytes.count("/Type /Pages"), book.PageCount());
}

TEST(ManualPdf, UnwritableTargetIsAnError)
{
    ManualBook book = ManualBook::FromMarkdown(Book(QStringLiteral("Text.\n")), QDir());
    EXPECT_THROW(book.WritePdf(QStringLiteral("/nonexistent-folder/buch.pdf")), ManualError);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
