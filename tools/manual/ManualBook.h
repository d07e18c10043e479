// ManualBook: the user manual, from its Markdown source to an A4 PDF.
//
// The Markdown (GitHub dialect, UTF-8) is read into a QTextDocument with
// QTextDocument::setMarkdown, styled and laid out in pages of the text area
// of an A4 sheet; WritePdf paints the pages one by one with QPdfWriter and
// adds a running head (book title, chapter) and the page number.
//
// Conventions of the source:
//   - The first "# " heading is the book's title. Everything before the
//     first "## " heading is the title page; it is centred, and a table of
//     contents of the "## " chapters with their page numbers is added to it.
//   - Pictures are given relative to the Markdown file's folder, must exist
//     and need an alternative text ("![Hauptfenster](images/main.png)"). A
//     picture is printed at ScreenshotDpi (a screenshot keeps about the size
//     of its window on a screen), smaller only when wider than the text; a
//     title of the form "70mm" sets the printed width instead. Several
//     pictures in one paragraph stand side by side.
//   - A paragraph that holds pictures is centred; the paragraph right after
//     it, when all in italics ("*Bild 1: ...*"), is its caption.
//   - Page rules: a picture paragraph is never split and stays with its
//     caption; a heading, and a paragraph ending in a colon, stays on the
//     page of what follows it; a paragraph leaves no single line alone at a
//     page's end or top; a table of up to 40 % of a page is not split (a
//     longer one repeats its header row on every page).
//   - A block quote ("> ...") is printed as a shaded note box.
//
//   Manual::ManualBook book = Manual::ManualBook::FromFile("docs/manual/handbuch.md");
//   book.WritePdf("build/docs/manual.pdf");
//
// Every failure (unreadable source, missing picture, title page too long,
// unwritable PDF) throws Manual::ManualError with an English message.
#pragma once

#include <QDir>
#include <QMarginsF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <memory>
#include <stdexcept>
#include <vector>

class QPaintDevice;
class QPainter;
class QTextDocument;

namespace Manual {

class ManualError : public std::runtime_error {
public:
    explicit ManualError(const QString& message);
};

// The sheet, in millimetres, and the resolutions.
struct PageSetup {
    QSizeF PaperMm{210.0, 297.0};                 // A4 portrait
    QMarginsF MarginsMm{20.0, 22.0, 20.0, 22.0};  // left, top, right, bottom of the text area
    int Resolution = 300;                         // dots per inch of the PDF's coordinate system
    double ScreenshotDpi = 125.0;                 // pictures: pixels per inch on paper
};

struct Heading {
    int Level = 0;    // 1 for "#", 2 for "##", ...
    QString Text;
    int Page = 0;     // 1-based
};

class ManualBook {
public:
    // Reads and styles the Markdown; pictures are looked up in imageFolder.
    static ManualBook FromMarkdown(const QString& markdown, const QDir& imageFolder,
                                   const PageSetup& setup = {});
    // The same for a file; pictures relative to the file's folder.
    static ManualBook FromFile(const QString& markdownFile, const PageSetup& setup = {});

    ManualBook(ManualBook&&) noexcept;
    ManualBook& operator=(ManualBook&&) noexcept;
    ~ManualBook();

    // Lays the book out in pages for a device (fonts measured for it, pages
    // in its resolution), applies the page rules and adds the table of
    // contents. WritePdf does this itself; tests call it to inspect pages.
    void LayOut(QPaintDevice* device);

    int PageCount() const;
    std::vector<Heading> Headings() const;     // after LayOut
    QString Title() const;                      // the first "# " heading
    QTextDocument& Document() const;
    // The picture files read, absolute (for the build's dependency file).
    QStringList PictureFiles() const;

    // Page of the first line of the first paragraph whose text contains
    // text (0 when there is none). After LayOut.
    int PageOfText(const QString& text) const;
    // The page of each line of the first paragraph whose text contains text.
    std::vector<int> LinePagesOfText(const QString& text) const;

    // Lays out and writes the PDF.
    void WritePdf(const QString& pdfFile);

private:
    struct State;
    explicit ManualBook(std::unique_ptr<State> state);
    void PaintPage(QPainter& painter, int page) const;

    std::unique_ptr<State> d;
};

} // namespace Manual
