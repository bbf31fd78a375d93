#include "checker/qt/Ovlabel.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHelpEvent>
#include <QImage>
#include <QPainter>

#include "checker/qt/Ovhintwindow.h"

namespace orvel {
namespace {

const QColor kBack(240, 240, 240);

// A label on a plain background, black text in an 11-pixel font.
struct LabelFixture {
  QWidget parent;
  TOVLabel* label;
  explicit LabelFixture(const std::u16string& caption) {
    parent.resize(300, 60);
    QPalette pal = parent.palette();
    pal.setColor(QPalette::Window, kBack);
    pal.setColor(QPalette::WindowText, Qt::black);
    parent.setPalette(pal);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(11);
    parent.setFont(f);
    label = new TOVLabel(&parent);
    label->SetCaption(caption);
  }
  QImage Render() {
    QImage image(label->size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    label->render(&image);
    return image;
  }
};

bool IsInk(QRgb p) { return qGray(p) < 128; }

// The bounding box of the ink pixels.
QRect InkBox(const QImage& image) {
  QRect box;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (IsInk(image.pixel(x, y))) box |= QRect(x, y, 1, 1);
  return box;
}

int CountPixels(const QImage& image, const std::function<bool(QRgb)>& test) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) n += test(image.pixel(x, y));
  return n;
}

TEST(OVLabel, BoldRunIsMeasuredAndDrawnWider) {
  LabelFixture plain(u"Version 1.2.3 is out");
  LabelFixture bold(u"Version <b>1.2.3</b> is out");
  EXPECT_GT(bold.label->GetTextWidth(), plain.label->GetTextWidth());
  EXPECT_EQ(bold.label->width(), bold.label->GetTextWidth());  // auto size
  EXPECT_EQ(bold.label->GetTextWidth(), bold.label->TextWidth(u"Version ") + bold.label->TextWidth(u"<b>1.2.3</b>") +
                                            bold.label->TextWidth(u" is out"));
  EXPECT_GT(InkBox(bold.Render()).width(), InkBox(plain.Render()).width());
  // Capital tags work the same.
  LabelFixture capital(u"Version <B>1.2.3</B> is out");
  EXPECT_EQ(capital.label->GetTextWidth(), bold.label->GetTextWidth());
}

TEST(OVLabel, ColourRunIsDrawnInItsColourAndTheRestInTheFontColour) {
  LabelFixture f(u"ab <cff0000>WWWW</c> WWWW");
  const QImage image = f.Render();
  const int redStart = f.label->TextWidth(u"ab "), redEnd = redStart + f.label->TextWidth(u"WWWW");
  int pureRed = 0, redOutside = 0, blackAfter = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      const bool red = c.red() > 200 && c.green() < 80 && c.blue() < 80;
      pureRed += c == QColor(255, 0, 0);
      if (red && (x < redStart || x >= redEnd)) ++redOutside;
      if (x >= redEnd && IsInk(c.rgb()) && c.red() < 80) ++blackAfter;
    }
  EXPECT_GT(pureRed, 0);
  EXPECT_EQ(redOutside, 0);
  EXPECT_GT(blackAfter, 0);
}

TEST(OVLabel, ShadowDarkensTheBackgroundBelowTheText) {
  LabelFixture f(u"Shadow");
  f.label->SetTransparent(false);
  f.label->SetAutoSize(false);
  f.label->resize(80, 20);
  auto shaded = [](QRgb p) { return qGray(p) >= 128 && qGray(p) < 235; };
  const int without = CountPixels(f.Render(), shaded);
  f.label->SetDropShadow(true);
  const QImage image = f.Render();
  EXPECT_GT(CountPixels(image, shaded), without + 10);
  // Far from the text the background stays, but for the one level that the
  // truncating in-place average carries right and down.
  EXPECT_LE(kBack.red() - image.pixelColor(79, 19).red(), 1);
  EXPECT_FALSE(InkBox(image).isEmpty());  // the text itself is still drawn
}

TEST(OVLabel, LayoutAndAlignmentPlaceTheText) {
  LabelFixture f(u"Centre");
  const QRect natural = InkBox(f.Render());
  const int lineHeight = f.label->GetLineHeight();
  f.label->SetAutoSize(false);
  f.label->resize(254, 34);
  f.label->SetLayout(TTextLayout::tlCenter);
  f.label->SetAlignment(TAlignment::taCenter);
  const QRect centred = InkBox(f.Render());
  EXPECT_EQ(centred.top() - natural.top(), (34 - lineHeight) / 2);
  EXPECT_EQ(centred.left() - natural.left(), (254 - f.label->GetTextWidth()) / 2);
  f.label->SetLayout(TTextLayout::tlBottom);
  f.label->SetAlignment(TAlignment::taRightJustify);
  const QRect bottomRight = InkBox(f.Render());
  EXPECT_EQ(bottomRight.top() - natural.top(), 34 - lineHeight);
  EXPECT_EQ(bottomRight.left() - natural.left(), 254 - f.label->GetTextWidth());
}

TEST(OVLabel, LinesAddSpacingAndTheFirstLineHeight) {
  LabelFixture f(u"one\r\ntwo");
  const int h = f.label->GetLineHeight();
  EXPECT_GT(h, 0);
  f.label->SetLineSpace(4);
  EXPECT_EQ(f.label->height(), h + 4 + h);
  f.label->SetCaption(u"\nsecond\nthird");
  EXPECT_EQ(f.label->GetLineHeight(), 0);
  EXPECT_EQ(f.label->height(), 8);
  f.label->SetCaption(u"");
  EXPECT_EQ(f.label->size(), QSize(0, 0));
}

TEST(OVLabel, DisabledLabelIsEmbossed) {
  LabelFixture f(u"<b>Off</b>");
  QPalette pal = f.label->palette();
  pal.setColor(QPalette::Disabled, QPalette::Light, Qt::white);
  pal.setColor(QPalette::Disabled, QPalette::Dark, QColor(128, 128, 128));
  f.label->setPalette(pal);
  f.label->setEnabled(false);
  const QImage image = f.Render();
  EXPECT_GT(CountPixels(image, [](QRgb p) { return QColor(p) == Qt::white; }), 0);
  EXPECT_GT(CountPixels(image, [](QRgb p) { return QColor(p) == QColor(128, 128, 128); }), 0);
  EXPECT_EQ(CountPixels(image, [](QRgb p) { return qGray(p) < 100; }), 0);  // no black text
}

TEST(OVLabel, HintShowsTheWideShortHintInOurWindow) {
  LabelFixture f(u"Hint");
  f.parent.show();
  f.label->SetHint(u"새 버전 ✓|the long part");
  QHelpEvent help(QEvent::ToolTip, QPoint(1, 1), f.label->mapToGlobal(QPoint(1, 1)));
  QApplication::sendEvent(f.label, &help);
  TOVCustomHintWindow* w = ShownHintWindow();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->GetCaption(), u"새 버전 ✓");
  EXPECT_EQ(w->size(), w->CalcWideHintRect(300, u"새 버전 ✓").size());
  HideHint();
  EXPECT_EQ(ShownHintWindow(), nullptr);
}

TEST(HintWindow, MeasuresWrappedTextWithItsMargin) {
  TOVHintWindow w;
  const QRect one = w.CalcWideHintRect(300, u"word");
  EXPECT_NEAR(one.width(), w.fontMetrics().horizontalAdvance(QStringLiteral("word")) + 6, 1);
  EXPECT_EQ(one.height(), w.fontMetrics().height() + 2);
  const QRect wrapped = w.CalcWideHintRect(60, u"aa bb cc dd ee ff gg hh ii jj kk");
  EXPECT_LE(wrapped.width(), 66);
  EXPECT_GT(wrapped.height(), one.height() * 2);
  TOVHintData data{u"from data"};
  w.ActivateHintData(QRect(10, 10, 80, 20), "single-byte", &data);
  EXPECT_EQ(w.GetCaption(), u"from data");
  w.ActivateHint(QRect(10, 10, 80, 20), u"wide 한글");
  EXPECT_EQ(w.GetCaption(), u"wide 한글");
  EXPECT_FALSE(w.IsActivating());
}

TEST(HintWindow, LeavesAnotherHintWindowClassAlone) {
  TOVHintData data{u"text"};
  THintInfo other;
  other.HintWindowClass = THintWindowClass::Other;
  other.HintStr = "kept";
  EXPECT_FALSE(ProcessCMHintShowMsg(other, &data));
  EXPECT_EQ(other.HintStr, "kept");
  EXPECT_EQ(other.HintData, nullptr);
  THintInfo plain;
  EXPECT_TRUE(ProcessCMHintShowMsg(plain, &data));
  EXPECT_EQ(plain.HintWindowClass, THintWindowClass::OVCustom);
  EXPECT_EQ(plain.HintData, &data);
  EXPECT_EQ(plain.HintStr, "text");
}

}  // namespace
}  // namespace orvel
