/*
 * Turns a Markdown manual into a paginated PDF built on one QTextDocument. FromMarkdown (or
 * FromFile) parses the text, loads and sizes the pictures, wraps block quotes in note boxes,
 * applies fonts and margins, and centres the title page. LayOut then lays the document out for a
 * device as one tall column cut into body-height pages. It repeatedly moves the first item that
 * breaks a page rule to the next page, and adds a table of contents once. PaintPage draws one
 * page's slice of that column plus running head and footer, and WritePdf does LayOut and then
 * paints every page. Page numbers from the queries depend on a prior LayOut.
 */
#include "tools/manual/ManualBook.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>

#include <algorithm>
#include <cmath>
#include <optional>

namespace Manual {

// The QString message is stored in UTF-8 through toStdString, so what() returns the same text.
ManualError::ManualError(const QString& message) : std::runtime_error(message.toStdString()) {}

namespace {

// Format lengths (margins, widths, paddings) are given in the pixels of a
// 96-dpi screen; the layout scales them to the device. Font sizes in points.
constexpr double LogicalDpi = 96.0;
constexpr double MmPerInch = 25.4;

// Converts millimetres to 96-dpi logical pixels, for example 25.4 mm to 96 and 80 mm to 302.4.
double MmToLogical(double mm) { return mm / MmPerInch * LogicalDpi; }

const QString BodyFamily = QStringLiteral("Liberation Sans");
// The base body size. Table text is set 1 point smaller, captions 1.5 points smaller, and code 1
// point below its paragraph.
constexpr double BodyPoints = 10.0;
const QColor HeadingColour(0x1a, 0x3a, 0x6b);
const QColor RuleColour(0x9a, 0xa8, 0xbd);
const QColor TableHeaderColour(0xe4, 0xea, 0xf3);
const QColor NoteColour(0xfd, 0xf5, 0xdc);
const QColor NoteBorderColour(0xd9, 0xc0, 0x7a);
const QColor RunningHeadColour(0x55, 0x5f, 0x6d);

// Marks the tables made from block quotes.
constexpr int NoteBoxProperty = QTextFormat::UserProperty + 1;
// Marks the table of contents.
constexpr int ContentsProperty = QTextFormat::UserProperty + 2;
// Marks a page break made by the page rules (not one of the source's).
constexpr int RuleBreakProperty = QTextFormat::UserProperty + 3;

// A table up to this share of the page height is moved whole to the next page
// rather than split.
constexpr double UnsplitTableShare = 0.4;

// True as soon as any fragment is an image, so a paragraph mixing text and a picture counts as a
// picture paragraph.
bool IsImageBlock(const QTextBlock& block)
{
    for (auto it = block.begin(); !it.atEnd(); ++it)
        if (it.fragment().charFormat().isImageFormat())
            return true;
    return false;
}

// A caption: a paragraph right after a picture paragraph, all of it italic.
bool IsAllItalic(const QTextBlock& block)
{
    // An empty or whitespace-only paragraph is never a caption. Fragments holding only whitespace
    // are ignored in the italic test.
    if (block.text().trimmed().isEmpty())
        return false;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (!fragment.text().trimmed().isEmpty() && !fragment.charFormat().fontItalic())
            return false;
    }
    return true;
}

int HeadingLevel(const QTextBlock& block) { return block.blockFormat().headingLevel(); }

bool IsQuote(const QTextBlock& block)
{
    return block.blockFormat().intProperty(QTextFormat::BlockQuoteLevel) > 0;
}

// One item of the root frame: a paragraph or a frame (table).
struct Item {
    // Invalid when Frame is set.
    QTextBlock Block;
    QTextFrame* Frame = nullptr;
};

// Lists only the root frame's direct children. Paragraphs inside tables are not listed, and each
// table is one Item. The list is a snapshot, so structural edits after the call are not reflected
// in it.
std::vector<Item> RootItems(QTextDocument& doc)
{
    std::vector<Item> items;
    for (auto it = doc.rootFrame()->begin(); !it.atEnd(); ++it) {
        if (QTextFrame* frame = it.currentFrame())
            items.push_back({QTextBlock(), frame});
        else
            items.push_back({it.currentBlock(), nullptr});
    }
    return items;
}

// Size of a picture on paper, in logical pixels. The image title may give a
// width in millimetres ("80mm").
QSizeF PictureSize(const QImage& image, const QString& title, double screenshotDpi, double textWidth)
{
    // The base size maps the screenshot's pixels to logical pixels. For example, 600 px at 192 dpi
    // gives 300 logical pixels.
    QSizeF size(image.width() * LogicalDpi / screenshotDpi, image.height() * LogicalDpi / screenshotDpi);
    static const QRegularExpression widthMm(QStringLiteral("^\\s*(\\d+(?:\\.\\d+)?)\\s*mm\\s*$"));
    const QRegularExpressionMatch match = widthMm.match(title);
    // A width title such as "80mm" replaces that width with 302.4 logical pixels, and the height
    // keeps the image's aspect ratio.
    if (match.hasMatch()) {
        const double width = MmToLogical(match.captured(1).toDouble());
        size = QSizeF(width, width * image.height() / image.width());
    }
    // Pictures wider than the text area are shrunk to its width, again keeping the aspect ratio.
    // This also overrides a width given in the title.
    if (size.width() > textWidth)
        size = QSizeF(textWidth, textWidth * image.height() / image.width());
    return size;
}

} // namespace

// The whole mutable state behind ManualBook. Body and Dpi are set by LayOut. Laid records that a
// layout was done. Contents points into Doc once the table of contents exists and is null before.
// Pictures holds each read picture path once, in first-seen order.
struct ManualBook::State {
    PageSetup Setup;
    std::unique_ptr<QTextDocument> Doc;
    QString Title;
    QSizeF Body;          // device pixels of the text area
    bool Laid = false;
    QTextTable* Contents = nullptr;
    QStringList Pictures;

    // The text width in logical pixels, independent of the device. Picture sizes use it, while
    // Body uses device pixels.
    double TextWidthLogical() const
    {
        return MmToLogical(Setup.PaperMm.width() - Setup.MarginsMm.left() - Setup.MarginsMm.right());
    }
    // Stays at 300 until LayOut replaces it with the device's logical vertical dpi.
    double Dpi = 300.0;   // of the device laid out for
    double DeviceFromMm(double mm) const { return mm / MmPerInch * Dpi; }

    // Pages are consecutive Body-height slices of the document starting at y = 0. For example,
    // with a body height of 3000, y = 6100 gives floor(2.03) + 1 = 3.
    int PageAt(double y) const { return static_cast<int>(std::floor(y / Body.height())) + 1; }

    // Top and bottom of a block's lines in document coordinates.
    std::pair<double, double> LineSpan(const QTextBlock& block) const
    {
        const QRectF box = Doc->documentLayout()->blockBoundingRect(block);
        const QTextLayout* layout = block.layout();
        // A block without lines gives a zero-height span at its top.
        if (!layout || layout->lineCount() == 0)
            return {box.top(), box.top()};
        // The rectangle starts at the layout's position (in document
        // coordinates, also inside tables); lines are relative to it.
        const double origin = box.top();
        const QTextLine first = layout->lineAt(0);
        const QTextLine last = layout->lineAt(layout->lineCount() - 1);
        return {origin + first.y(), origin + last.y() + last.height()};
    }
    // The page of each line of a block.
    std::vector<int> LinePages(const QTextBlock& block) const
    {
        std::vector<int> pages;
        const QTextLayout* layout = block.layout();
        const double origin = Doc->documentLayout()->blockBoundingRect(block).top();
        // Each line's top is nudged down half a pixel before the page lookup. A line that starts a
        // fraction of a pixel above a boundary therefore counts on the lower page, as PaintPage's
        // clip expects.
        for (int i = 0; layout && i < layout->lineCount(); ++i)
            pages.push_back(PageAt(origin + layout->lineAt(i).y() + 0.5));
        return pages;
    }
    // FirstPage nudges the top down and LastPage nudges the bottom up by half a pixel. A line
    // ending exactly on a boundary thus counts on the earlier page.
    int FirstPage(const QTextBlock& block) const { return PageAt(LineSpan(block).first + 0.5); }
    // The paragraph of the main text that begins before page and goes on
    // on it, if there is one.
    std::optional<QTextBlock> SplitParagraphAtTop(int page) const
    {
        // Only root-level paragraphs are checked, so a paragraph split inside a table is never
        // returned. The first paragraph found wins.
        for (auto it = Doc->rootFrame()->begin(); !it.atEnd(); ++it) {
            if (it.currentFrame())
                continue;
            const std::vector<int> pages = LinePages(it.currentBlock());
            if (!pages.empty() && pages.front() < page && pages.back() >= page)
                return it.currentBlock();
        }
        return std::nullopt;
    }
    int LastPage(const QTextBlock& block) const { return PageAt(LineSpan(block).second - 0.5); }

    int FirstPage(const Item& item) const
    {
        // For a table, this is the page of the first cell's first paragraph. A table with no
        // direct paragraph falls back to the frame's top.
        if (item.Frame) {
            // The first cell's first line.
            for (auto it = item.Frame->begin(); !it.atEnd(); ++it)
                if (!it.currentFrame())
                    return FirstPage(it.currentBlock());
            return PageAt(Doc->documentLayout()->frameBoundingRect(item.Frame).top() + 0.5);
        }
        return FirstPage(item.Block);
    }

    void LoadPictures(const QDir& folder);
    void MakeNoteBoxes();
    void Style();
    void CentreTitlePage();
    bool ApplyPageRules();
    void AddContents();
    QTextBlock FirstChapter() const;
};

void ManualBook::State::LoadPictures(const QDir& folder)
{
    struct Placement {
        int Position;
        QTextImageFormat Format;
    };
    std::vector<Placement> placements;
    // Formats are collected during the walk and applied afterwards, so the fragment iteration
    // never runs over a document that is being edited.
    for (QTextBlock block = Doc->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.charFormat().isImageFormat())
                continue;
            QTextImageFormat format = fragment.charFormat().toImageFormat();
            const QString name = format.name();
            // Picture names are resolved against the Markdown file's folder. The resource is
            // registered under the unchanged name, which is the key the image format refers to.
            const QString path = QDir::cleanPath(folder.absoluteFilePath(name));
            QImage image(path);
            // A single unreadable picture aborts building the whole book.
            if (image.isNull())
                throw ManualError(QStringLiteral("picture %1 cannot be read (%2)").arg(name, path));
            Doc->addResource(QTextDocument::ImageResource, QUrl(name), image);
            // The cleaned path deduplicates, so a picture used several times is listed once.
            if (!Pictures.contains(path))
                Pictures.append(path);
            const QSizeF size = PictureSize(image, format.stringProperty(QTextFormat::ImageTitle),
                                            Setup.ScreenshotDpi, TextWidthLogical());
            format.setWidth(size.width());
            format.setHeight(size.height());
            // Bottom alignment sets the picture on the line's baseline.
            format.setVerticalAlignment(QTextCharFormat::AlignBottom);
            // One fragment may hold several equal pictures: one placement each.
            for (int i = 0; i < fragment.length(); ++i)
                placements.push_back({fragment.position() + i, format});
        }
    }
    for (const Placement& placement : placements) {
        QTextCursor cursor(Doc.get());
        // Each placement selects exactly one character, the one that stands for a picture, and
        // gives it the sized format.
        cursor.setPosition(placement.Position);
        cursor.setPosition(placement.Position + 1, QTextCursor::KeepAnchor);
        cursor.setCharFormat(placement.Format);
    }
}

// Block quotes become one-cell tables with a shaded background: a note box.
void ManualBook::State::MakeNoteBoxes()
{
    // A run is a stretch of consecutive root-level quote paragraphs. A table or a non-quote
    // paragraph ends it. Because previous is updated only for paragraphs, a run ends at its last
    // quote paragraph.
    std::vector<std::pair<QTextBlock, QTextBlock>> runs;
    std::optional<QTextBlock> start;
    QTextBlock previous;
    for (const Item& item : RootItems(*Doc)) {
        const bool quote = !item.Frame && IsQuote(item.Block);
        if (quote && !start)
            start = item.Block;
        if (!quote && start) {
            runs.emplace_back(*start, previous);
            start.reset();
        }
        if (!item.Frame)
            previous = item.Block;
    }
    // Closes a run that reaches the end of the document.
    if (start)
        runs.emplace_back(*start, previous);

    QTextTableFormat box;
    // The property lets Style leave these tables' look alone.
    box.setProperty(NoteBoxProperty, true);
    box.setBorder(0.75);
    box.setBorderBrush(NoteBorderColour);
    box.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    box.setBorderCollapse(true);
    box.setBackground(NoteColour);
    box.setCellPadding(7);
    box.setCellSpacing(0);
    box.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    box.setTopMargin(4);
    box.setBottomMargin(8);

    // From the end, so that the positions of earlier runs stay valid.
    for (auto run = runs.rbegin(); run != runs.rend(); ++run) {
        QTextCursor selection(Doc.get());
        selection.setPosition(run->first.position());
        // A block's length includes its separator, so the -1 stops the selection at the end of the
        // run's last text.
        selection.setPosition(run->second.position() + run->second.length() - 1, QTextCursor::KeepAnchor);
        const QTextDocumentFragment content = selection.selection();
        selection.removeSelectedText();
        // The emptied paragraph loses its quote format before the table is inserted at it, so no
        // stray quote paragraph remains.
        selection.setBlockFormat(QTextBlockFormat());
        QTextTable* table = selection.insertTable(1, 1, box);
        QTextCursor cell = table->cellAt(0, 0).firstCursorPosition();
        cell.insertFragment(content);
        // The copied paragraphs still carry their quote level and indents. These are cleared so
        // the text is not indented inside the box. Nested frames give invalid blocks and are
        // skipped.
        for (auto it = table->cellAt(0, 0).begin(); !it.atEnd(); ++it) {
            QTextBlock block = it.currentBlock();
            if (!block.isValid())
                continue;
            QTextBlockFormat format = block.blockFormat();
            format.clearProperty(QTextFormat::BlockQuoteLevel);
            format.setLeftMargin(0);
            format.setRightMargin(0);
            QTextCursor(block).setBlockFormat(format);
        }
    }
}

void ManualBook::State::Style()
{
    Doc->setDefaultFont(QFont(BodyFamily, 10));
    for (QTextBlock block = Doc->begin(); block.isValid(); block = block.next()) {
        QTextCursor cursor(block);
        QTextBlockFormat format = block.blockFormat();
        QTextCharFormat chars;
        chars.setFontFamilies({BodyFamily});
        const int level = HeadingLevel(block);
        // Text in tables includes the note boxes, which therefore get the smaller size and no
        // paragraph spacing.
        const bool inTable = cursor.currentTable() != nullptr;
        if (level > 0) {
            chars.setFontWeight(QFont::Bold);
            chars.setForeground(HeadingColour);
            const double points[] = {24.0, 15.0, 11.5, 10.5, 10.5, 10.5};
            // Levels 1 to 3 get 24, 15 and 11.5 points. Levels 4 and deeper get 10.5 points, since
            // the index is capped at level 6.
            chars.setFontPointSize(points[std::min(level, 6) - 1]);
            // Level 1 gets 0/18, level 2 gets 18/7, and deeper levels get 11/3 logical pixels of
            // top and bottom margin.
            format.setTopMargin(level == 1 ? 0 : level == 2 ? 18 : 11);
            format.setBottomMargin(level == 1 ? 18 : level == 2 ? 7 : 3);
            format.setLineHeight(100, QTextBlockFormat::ProportionalHeight);
            format.setPageBreakPolicy(QTextFormat::PageBreak_Auto);
        } else {
            chars.setFontPointSize(inTable ? BodyPoints - 1.0 : BodyPoints);
            format.setTopMargin(0);
            // List items close together; the last one keeps a paragraph's distance.
            const bool listGoesOn = block.textList() && block.next().textList() == block.textList();
            format.setBottomMargin(inTable ? 0 : listGoesOn ? 2.5 : 6.5);
            format.setLineHeight(IsImageBlock(block) ? 100 : 115, QTextBlockFormat::ProportionalHeight);
            if (IsImageBlock(block)) {
                format.setAlignment(Qt::AlignHCenter);
                format.setTopMargin(4);
                // A picture followed by a caption keeps only 2 pixels of gap, so the caption stays
                // close to it.
                format.setBottomMargin(IsAllItalic(block.next()) ? 2 : 10);
            } else if (IsImageBlock(block.previous()) && IsAllItalic(block)) {
                format.setAlignment(Qt::AlignHCenter);
                chars.setFontPointSize(BodyPoints - 1.5);
                chars.setForeground(RunningHeadColour);
                format.setBottomMargin(12);
            }
        }
        // Keep bold, italic, code and links of the text; set size, family,
        // colour. The importer's relative heading size would win over a
        // point size, so it goes.
        auto restyled = [&chars](QTextCharFormat format) {
            const bool code = format.fontFixedPitch();
            format.clearProperty(QTextFormat::FontSizeAdjustment);
            format.merge(chars);
            if (code) {
                // Code is recognised by its fixed pitch. It is set 1 point below the paragraph
                // size: 9 points in body text and 8 points in tables.
                format.setFontFamilies({QStringLiteral("DejaVu Sans Mono")});
                format.setFontPointSize(chars.fontPointSize() - 1.0);
            }
            return format;
        };
        // As with pictures, new formats are computed first and applied by position afterwards, so
        // the walk over fragments is not disturbed.
        std::vector<std::pair<QTextFragment, QTextCharFormat>> parts;
        for (auto it = block.begin(); !it.atEnd(); ++it)
            parts.emplace_back(it.fragment(), restyled(it.fragment().charFormat()));
        for (const auto& [fragment, partFormat] : parts) {
            QTextCursor part(Doc.get());
            part.setPosition(fragment.position());
            part.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            part.setCharFormat(partFormat);
        }
        // The block's own char format is restyled too, so empty paragraphs get the same font.
        cursor.setBlockCharFormat(restyled(block.charFormat()));
        cursor.setBlockFormat(format);
    }

    // Only root-level tables are restyled, and note boxes are skipped. The table of contents does
    // not exist yet at this point.
    for (const Item& item : RootItems(*Doc)) {
        QTextTable* table = qobject_cast<QTextTable*>(item.Frame);
        if (!table || table->format().hasProperty(NoteBoxProperty))
            continue;
        QTextTableFormat format = table->format();
        format.setBorder(0.75);
        format.setBorderBrush(RuleColour);
        format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
        format.setBorderCollapse(true);
        format.setCellPadding(4);
        format.setCellSpacing(0);
        // One header row makes Qt repeat the first row when the table continues on a new page.
        // That row is also shaded.
        format.setHeaderRowCount(1);
        format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
        format.setTopMargin(2);
        format.setBottomMargin(8);
        table->setFormat(format);
        for (int column = 0; column < table->columns(); ++column) {
            QTextTableCell cell = table->cellAt(0, column);
            QTextCharFormat header = cell.format();
            header.setBackground(TableHeaderColour);
            cell.setFormat(header);
        }
    }
}

// Returns the first level-2 heading, or an invalid block when there is none. The title page and
// the table of contents depend on it.
QTextBlock ManualBook::State::FirstChapter() const
{
    for (QTextBlock block = Doc->begin(); block.isValid(); block = block.next())
        if (HeadingLevel(block) == 2)
            return block;
    return {};
}

void ManualBook::State::CentreTitlePage()
{
    const QTextBlock chapter = FirstChapter();
    if (!chapter.isValid())
        return;
    // Everything before the first chapter is the title page and is centred. This runs after Style,
    // which would otherwise reset the level-1 heading's top margin to 0.
    for (QTextBlock block = Doc->begin(); block.isValid() && block != chapter; block = block.next()) {
        QTextBlockFormat format = block.blockFormat();
        format.setAlignment(Qt::AlignHCenter);
        if (HeadingLevel(block) == 1)
            format.setTopMargin(MmToLogical(25));
        QTextCursor(block).setBlockFormat(format);
    }
    // The title page is a page of its own.
    QTextBlockFormat format = chapter.blockFormat();
    format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    QTextCursor(chapter).setBlockFormat(format);
}

namespace {

bool HasBreakBefore(const Item& item)
{
    const QTextFormat::PageBreakFlags policy =
        item.Frame ? item.Frame->frameFormat().pageBreakPolicy() : item.Block.blockFormat().pageBreakPolicy();
    // True for a break from the source, the title-page break, and a break set by the page rules
    // alike.
    return policy & QTextFormat::PageBreak_AlwaysBefore;
}

void SetRuleBreak(const Item& item, bool on)
{
    auto change = [on](auto format) {
        // Switching off restores the automatic policy. It is only applied to items that carry
        // RuleBreakProperty, so breaks from the source or the title page are not removed.
        format.setPageBreakPolicy(on ? QTextFormat::PageBreak_AlwaysBefore : QTextFormat::PageBreak_Auto);
        if (on)
            format.setProperty(RuleBreakProperty, true);
        else
            format.clearProperty(RuleBreakProperty);
        return format;
    };
    if (item.Frame)
        item.Frame->setFrameFormat(change(item.Frame->frameFormat()));
    else
        QTextCursor(item.Block).setBlockFormat(change(item.Block.blockFormat()));
}

bool HasRuleBreak(const Item& item)
{
    return item.Frame ? item.Frame->frameFormat().hasProperty(RuleBreakProperty)
                      : item.Block.blockFormat().hasProperty(RuleBreakProperty);
}

} // namespace

// Moves the first item that breaks a rule to the next page; true when it
// did. The items above it keep their places; the breaks that the rules made
// further down were decided on the old layout and are taken back, to be
// decided anew.
bool ManualBook::State::ApplyPageRules()
{
    const std::vector<Item> items = RootItems(*Doc);
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Item& item = items[i];
        // Items that already start a page cannot be moved further. The table of contents is exempt
        // from the rules.
        if (HasBreakBefore(item) || item.Frame == Contents)
            continue;
        bool move = false;
        if (item.Frame) {
            // A short table whole.
            const QRectF box = Doc->documentLayout()->frameBoundingRect(item.Frame);
            const bool split = PageAt(box.top() + 0.5) != PageAt(box.bottom() - 0.5);
            // Only split tables no taller than 40% of the body are moved. With a body height of
            // 3000, that means tables up to 1200 pixels, while taller ones may split.
            move = split && box.height() <= UnsplitTableShare * Body.height();
        } else {
            const QTextBlock& block = item.Block;
            const int page = FirstPage(block);
            // A lead-in is a heading or a paragraph ending in ':'. It moves when what follows it
            // starts on a different page than its last line.
            const bool leadsIn = HeadingLevel(block) > 0 || block.text().trimmed().endsWith(QLatin1Char(':'));
            if (leadsIn && i + 1 < items.size())
                move = FirstPage(items[i + 1]) != LastPage(block);  // a heading or "...:" with what follows
            if (!move && LastPage(block) != page) {
                // No single line of a paragraph alone at a page's end or top.
                const std::vector<int> pages = LinePages(block);
                // Counts the lines on the first and the last page. For example, 5 lines split 1 +
                // 4 give first = 1, so the paragraph moves.
                const auto first = std::count(pages.begin(), pages.end(), pages.front());
                const auto last = std::count(pages.begin(), pages.end(), pages.back());
                move = first < 2 || last < 2;
            }
            // For a picture paragraph, this assignment replaces any decision above. It moves if
            // the picture or its caption does not end on the page where it starts.
            if (IsImageBlock(block)) {
                move = LastPage(block) != page;                      // a picture whole
                if (!move && IsAllItalic(block.next()))
                    move = LastPage(block.next()) != page;           // with its caption
            }
        }
        if (move) {
            // The later rule breaks are removed, because they were placed on a layout that this
            // move changes. Later passes set them again where still needed.
            SetRuleBreak(item, true);
            for (std::size_t later = i + 1; later < items.size(); ++later)
                if (HasRuleBreak(items[later]))
                    SetRuleBreak(items[later], false);
            return true;
        }
    }
    // False means every item satisfies the rules in the current layout, which is what ends
    // LayOut's loop.
    return false;
}

void ManualBook::State::AddContents()
{
    const QTextBlock chapter = FirstChapter();
    // Needs a first chapter with something before it, meaning a title page.
    if (!chapter.isValid() || !chapter.previous().isValid())
        return;
    std::vector<std::pair<QString, int>> entries;
    // Each level-2 heading from the first chapter on becomes an entry. Its page comes from the
    // current layout, measured before the table exists. These numbers stay valid only while the
    // first chapter remains on page 2, which LayOut checks.
    for (QTextBlock block = chapter; block.isValid(); block = block.next())
        if (HeadingLevel(block) == 2)
            entries.emplace_back(block.text(), FirstPage(block));

    // The heading and the table are appended to the end of the title page's last paragraph, so
    // they land on the title page.
    QTextCursor cursor(chapter.previous());
    cursor.movePosition(QTextCursor::EndOfBlock);
    QTextBlockFormat headingFormat;
    headingFormat.setAlignment(Qt::AlignHCenter);
    headingFormat.setTopMargin(MmToLogical(14));
    headingFormat.setBottomMargin(6);
    QTextCharFormat headingChars;
    headingChars.setFontFamilies({BodyFamily});
    headingChars.setFontPointSize(12);
    headingChars.setFontWeight(QFont::Bold);
    headingChars.setForeground(HeadingColour);
    cursor.insertBlock(headingFormat, headingChars);
    cursor.insertText(QStringLiteral("Inhalt"));

    QTextTableFormat format;
    format.setProperty(ContentsProperty, true);
    format.setBorder(0);
    format.setBorderStyle(QTextFrameFormat::BorderStyle_None);
    format.setCellPadding(2.5);
    format.setCellSpacing(0);
    format.setAlignment(Qt::AlignHCenter);
    format.setWidth(QTextLength(QTextLength::PercentageLength, 70));
    // The table takes 70% of the text width, with 88% of it for names and 12% for page numbers.
    format.setColumnWidthConstraints({QTextLength(QTextLength::PercentageLength, 88),
                                      QTextLength(QTextLength::PercentageLength, 12)});
    // Contents also tells LayOut that the table already exists, and lets ApplyPageRules skip it.
    Contents = cursor.insertTable(static_cast<int>(entries.size()), 2, format);
    QTextCharFormat entryChars;
    entryChars.setFontFamilies({BodyFamily});
    entryChars.setFontPointSize(BodyPoints);
    entryChars.setForeground(QColor(Qt::black));
    entryChars.setFontWeight(QFont::Normal);
    for (std::size_t row = 0; row < entries.size(); ++row) {
        QTextCursor name = Contents->cellAt(static_cast<int>(row), 0).firstCursorPosition();
        name.insertText(entries[row].first, entryChars);
        QTextCursor page = Contents->cellAt(static_cast<int>(row), 1).firstCursorPosition();
        QTextBlockFormat right;
        right.setAlignment(Qt::AlignRight);
        page.setBlockFormat(right);
        page.insertText(QString::number(entries[row].second), entryChars);
    }
}

ManualBook::ManualBook(std::unique_ptr<State> state) : d(std::move(state)) {}
ManualBook::ManualBook(ManualBook&&) noexcept = default;
ManualBook& ManualBook::operator=(ManualBook&&) noexcept = default;
ManualBook::~ManualBook() = default;

ManualBook ManualBook::FromMarkdown(const QString& markdown, const QDir& imageFolder, const PageSetup& setup)
{
    // The Markdown reader drops a picture without alternative text silently.
    static const QRegularExpression bareImage(QStringLiteral("!\\[\\s*\\]\\("));
    const QRegularExpressionMatch bare = bareImage.match(markdown);
    if (bare.hasMatch()) {
        // The line number is the count of newlines before the match plus one. For example, a match
        // on the third line follows 2 newlines and gives 3.
        const int line = static_cast<int>(markdown.left(bare.capturedStart()).count(QLatin1Char('\n'))) + 1;
        throw ManualError(QStringLiteral("line %1: a picture needs an alternative text, ![text](file)").arg(line));
    }

    auto state = std::make_unique<State>();
    state->Setup = setup;
    state->Doc = std::make_unique<QTextDocument>();
    // With no document margin, Doc coordinates map directly onto the text area of Body.
    state->Doc->setDocumentMargin(0);
    state->Doc->setMarkdown(markdown, QTextDocument::MarkdownDialectGitHub);
    // The title is the first level-1 heading's text, or empty when there is none.
    for (QTextBlock block = state->Doc->begin(); block.isValid(); block = block.next()) {
        if (HeadingLevel(block) == 1) {
            state->Title = block.text();
            break;
        }
    }
    // The order matters. Note boxes are made before Style so their content gets table sizes, and
    // the title page is centred after Style so its margins are not overwritten.
    state->LoadPictures(imageFolder);
    state->MakeNoteBoxes();
    state->Style();
    state->CentreTitlePage();
    return ManualBook(std::move(state));
}

ManualBook ManualBook::FromFile(const QString& markdownFile, const PageSetup& setup)
{
    QFile file(markdownFile);
    if (!file.open(QIODevice::ReadOnly))
        throw ManualError(QStringLiteral("%1 cannot be read: %2").arg(markdownFile, file.errorString()));
    const QString text = QString::fromUtf8(file.readAll());
    // Pictures are looked up relative to the Markdown file's own folder.
    return FromMarkdown(text, QFileInfo(markdownFile).absoluteDir(), setup);
}

void ManualBook::LayOut(QPaintDevice* device)
{
    QTextDocument& doc = *d->Doc;
    // The device determines the font metrics used by the layout.
    doc.documentLayout()->setPaintDevice(device);
    d->Dpi = device->logicalDpiY();
    const PageSetup& s = d->Setup;
    // Body is in device pixels. For example, 170 mm of text width at 300 dpi gives about 2008
    // pixels.
    d->Body = QSizeF(d->DeviceFromMm(s.PaperMm.width() - s.MarginsMm.left() - s.MarginsMm.right()),
                     d->DeviceFromMm(s.PaperMm.height() - s.MarginsMm.top() - s.MarginsMm.bottom()));
    // The layout's own update after a change of formats can leave later
    // paragraphs without lines; a new page size lays everything out anew.
    auto relayout = [this] {
        d->Doc->setPageSize(QSizeF());
        d->Doc->setPageSize(d->Body);
        // Asking for the size forces the layout to be done now, before pages are measured.
        d->Doc->documentLayout()->documentSize();
    };
    relayout();

    // Each pass moves the first offending item; later items only move down.
    auto applyRules = [&] {
        // Each pass moves one item. 1000 passes without settling count as a failure instead of
        // looping forever.
        for (int pass = 0; d->ApplyPageRules(); ++pass) {
            if (pass == 1000)
                throw ManualError(QStringLiteral("the page rules do not settle"));
            relayout();
        }
    };
    applyRules();
    // The table of contents is added only on the first LayOut. A second LayOut, for example for
    // another device, reuses it.
    if (!d->Contents) {
        const QTextBlock chapter = d->FirstChapter();
        d->AddContents();
        relayout();
        applyRules();
        // The title page must stay one page with its contents, or the listed page numbers would be
        // wrong.
        if (chapter.isValid() && d->Contents && d->FirstPage(chapter) != 2)
            throw ManualError(QStringLiteral("the title page with its table of contents runs over one page"));
    }
    d->Laid = true;
}

int ManualBook::PageCount() const { return d->Doc->pageCount(); }

std::vector<Heading> ManualBook::Headings() const
{
    std::vector<Heading> headings;
    for (QTextBlock block = d->Doc->begin(); block.isValid(); block = block.next())
        if (HeadingLevel(block) > 0)
            headings.push_back({HeadingLevel(block), block.text(), d->Laid ? d->FirstPage(block) : 0});
    return headings;
}

QString ManualBook::Title() const { return d->Title; }

QStringList ManualBook::PictureFiles() const { return d->Pictures; }

QTextDocument& ManualBook::Document() const { return *d->Doc; }

int ManualBook::PageOfText(const QString& text) const
{
    // Returns the page of the first paragraph containing the text, or 0 when none does.
    for (QTextBlock block = d->Doc->begin(); block.isValid(); block = block.next())
        if (block.text().contains(text))
            return d->FirstPage(block);
    return 0;
}

std::vector<int> ManualBook::LinePagesOfText(const QString& text) const
{
    for (QTextBlock block = d->Doc->begin(); block.isValid(); block = block.next())
        if (block.text().contains(text))
            return d->LinePages(block);
    return {};
}

void ManualBook::PaintPage(QPainter& painter, int page) const
{
    const PageSetup& s = d->Setup;
    const double left = d->DeviceFromMm(s.MarginsMm.left());
    const double top = d->DeviceFromMm(s.MarginsMm.top());
    const QSizeF body = d->Body;

    painter.save();
    // The translation shifts the document up so that this page's slice lands inside the margins.
    painter.translate(left, top - (page - 1) * body.height());
    QAbstractTextDocumentLayout::PaintContext context;
    // A line moved to the next page may start a fraction of a pixel above
    // the page boundary, and the last line of a page may end that close
    // below it. So the painted area reaches one device pixel above the
    // boundary, and what is drawn is chosen from half a pixel below it: a
    // line is drawn on one page only (drawn twice, it would be hidden by the
    // clip but found by search and copy in the PDF).
    const double pageTop = (page - 1) * body.height();
    painter.setClipRect(QRectF(-d->DeviceFromMm(5), pageTop - 1.0, body.width() + d->DeviceFromMm(10), body.height()));
    context.clip = QRectF(-d->DeviceFromMm(5), pageTop + 0.5, body.width() + d->DeviceFromMm(10), body.height() - 1.5);
    // Of a paragraph that the page break splits, QTextLayout also draws the
    // last line above the clip; that paragraph is left to the lines of this
    // page, drawn one by one.
    const std::optional<QTextBlock> split = d->SplitParagraphAtTop(page);
    if (split)
        context.clip.setTop(d->Doc->documentLayout()->blockBoundingRect(*split).bottom() + 0.5);
    d->Doc->documentLayout()->draw(&painter, context);
    if (split) {
        painter.setPen(context.palette.color(QPalette::Text));
        const QTextLayout* layout = split->layout();
        const std::vector<int> pages = d->LinePages(*split);
        // pages holds one entry per line, so it indexes the same lines as the layout.
        for (int i = 0; i < layout->lineCount(); ++i)
            if (pages[static_cast<std::size_t>(i)] == page)
                layout->lineAt(i).draw(&painter, layout->position());
    }
    painter.restore();

    if (page == 1)
        return;   // the title page has neither head nor number

    // Headings come in document order, so this keeps the last level-2 heading starting on or
    // before this page.
    QString chapter;
    for (const Heading& heading : Headings())
        if (heading.Level == 2 && heading.Page <= page)
            chapter = heading.Text;

    QFont small(BodyFamily);
    small.setPointSizeF(8.5);
    painter.save();
    painter.setFont(small);
    painter.setPen(RunningHeadColour);
    // The head text sits in a 5 mm box ending 7 mm above the body, with the rule 1.5 mm below that
    // baseline. The footer starts 8 mm below the body.
    const double headBase = top - d->DeviceFromMm(7);
    const QRectF head(left, headBase - d->DeviceFromMm(5), body.width(), d->DeviceFromMm(5));
    painter.drawText(head, Qt::AlignLeft | Qt::AlignBottom, d->Title);
    painter.drawText(head, Qt::AlignRight | Qt::AlignBottom, chapter);
    painter.setPen(QPen(RuleColour, d->DeviceFromMm(0.25)));
    const double rule = headBase + d->DeviceFromMm(1.5);
    painter.drawLine(QPointF(left, rule), QPointF(left + body.width(), rule));
    painter.setPen(RunningHeadColour);
    const QRectF foot(left, top + body.height() + d->DeviceFromMm(8), body.width(), d->DeviceFromMm(6));
    painter.drawText(foot, Qt::AlignHCenter | Qt::AlignTop,
                     QStringLiteral("Seite %1 von %2").arg(page).arg(PageCount()));
    painter.restore();
}

void ManualBook::WritePdf(const QString& pdfFile)
{
    QPdfWriter writer(pdfFile);
    // The PDF page has no margins, because PaintPage places the margins itself.
    writer.setPageLayout(QPageLayout(QPageSize(d->Setup.PaperMm, QPageSize::Millimeter),
                                     QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    // The resolution becomes the device dpi that LayOut reads into Dpi.
    writer.setResolution(d->Setup.Resolution);
    writer.setTitle(d->Title);
    writer.setCreator(QStringLiteral("Vorla-Nusk"));
    // The layout must be done for this writer before any page is painted.
    LayOut(&writer);

    QPainter painter;
    if (!painter.begin(&writer))
        throw ManualError(QStringLiteral("%1 cannot be written").arg(pdfFile));
    const int pages = PageCount();
    for (int page = 1; page <= pages; ++page) {
        // The writer starts on page 1, so a new page is opened only before each later page.
        if (page > 1)
            writer.newPage();
        PaintPage(painter, page);
    }
    if (!painter.end())
        throw ManualError(QStringLiteral("%1 cannot be written").arg(pdfFile));
}

} // namespace Manual
