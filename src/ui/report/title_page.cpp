#include "ui/report/title_page.h"

#include <algorithm>
#include <string_view>

#include "ui/window_registry.h"

namespace pilestab {
namespace {

struct Place {
    double x, y;
};

struct HeadLine {
    int font;  // 1 body, 2 title
    Place screen, paper;
    const char* text;
};

struct Note {
    bool method = false;  // one of the construction methods listed under note 4
    const char* screen;
    const char* paper = nullptr;  // where the sheet words or breaks it otherwise
};

// The title, the units and the version, each at its own place.
const HeadLine kHead[] = {
    {.font = 2, .screen = {160, 0}, .paper = {160, 50}, .text = "  ☆　基礎杭の変位法による安定計算　☆"},
    {.font = 1, .screen = {270, 30}, .paper = {270, 80}, .text = " (単位は国際度量衡の ＳＩ[Ｎ]とする)"},
    {.font = 1, .screen = {320, 50}, .paper = {320, 110}, .text = "Ver 7-3(02-2009)"},
};

// The notes, and under note 4 the construction methods, one after the other.
const Note kNotes[] = {
    {.screen = "１．本設計計算ソフトには上部構造物の設計計算は含まれていません。"},
    {.screen = "２．従って設計外力(鉛直荷重・水平荷重・モーメント)は上部構造物の設計計算において求められた\n　データーを使用してください。"},
    {.screen = "３．地盤条件の選択入力には、地質調査法にもとずく標準貫入試験(ボーリング調査の柱状図)等を使用\n　して入力してください。"},
    {.screen = "４．本設計計算ソフトで設計計算出来る杭打工種は次の５種類です。", .paper = "４．本設計計算ソフトで計算出来る杭打工種は次の５種類です。"},
    {.method = true, .screen = "(1) 打込み鋼管杭"},
    {.method = true, .screen = "(2) 打込みＰＨＣ杭(Ａ種・Ｂ種・Ｃ種)"},
    {.method = true, .screen = "(3) 場所打杭"},
    {.method = true, .screen = "(4) 中堀鋼管杭"},
    {.method = true, .screen = "(5) 中堀ＰＨＣ杭(Ａ種・Ｂ種・Ｃ種)"},
    {.screen = "５．本設計計算の理論及び公式等は、社団法人日本道路協会「道路橋示方書・解説 IV下部構造編」に\n　よるものです。", .paper = "５．本設計計算の理論及び公式等は、社団法人日本道路協会「道路橋示方書・解説 IV下部構造編」\n  によるものです。"},
    {.screen = "６．鋼管仕様はJIS A 5525,SKK400又はSKK490,　PHC杭はJIS A 5337。"},
    {.screen = "７．部材の寸法・断面力等は新日本製鉄・関連会社「建設用資材ハンドブック」、コンクリートパイル建設\n　技術協会「既設コンクリート杭」の資料によりました。"},
    {.screen = "８．参考文献として社団法人日本道路協会「杭基礎設計便覧」山海堂「よくわかる杭基礎の設計」同\n　「杭・ケーソン鋼管矢板及び地中連続壁基礎の設計計算例」及び土質工学会「土質調査法」等を参考と\n　させて頂きました。", .paper = "８．参考文献として社団法人日本道路協会「杭基礎設計便覧」山海堂「よくわかる杭基礎の設計」\n  同「杭・ケーソン鋼管矢板及び地中連続壁基礎の設計計算例」及び土質工学会「土質調査法」等を\n  参考とさせて頂きました。"},
    {.screen = "９．必要なデーターは画面のコンボボックス又はラジオボタンより選択入力してください。コンボボックスより選択すると\n  メッセイジボックスが表示されますので[OKボタン]をクリックして下さい。クリックしてからでも選択変更出来ます。", .paper = "９．必要なデーターは画面のコンボボックス又はラジオボタンより選択入力してください。コンボボックスより選択\n  するとメッセージボックスが表示されますので[OKボタン]をクリックして下さい。をクリックしてからでも選択\n  変更出来ます。"},
    {.screen = "10．逐次データーの入力をすると、自動的に必要な断面緒元等を取り込み計算されていきます。"},
    {.screen = "11．計算結果、モーメント図の表示、印刷をして下さい。"},
    {.screen = "12．許容値との照査、杭本体の許容値の照査。"},
    {.screen = "13．場所打ち杭の場合は杭本体が２次製品で無いので杭本体の照査は出来ません。別途配筋計算をして下さい。", .paper = "13．場所打ち杭の場合は杭本体が２次製品でないので杭本体の照査は出来ません。別途配筋計算を\n  して下さい。"},
    {.screen = "14．最終に「データーの訂正をする」を選択すると再初の選択入力場面に戻りますので、画面に従って必要で\n　あればデーターを再選択入力してください。99回まで繰り返すことが出来ます。", .paper = "14．最終に「データーの訂正をする」を選択すると再初の選択入力場面に戻りますので、画面に従って\n  必要であればデーターを再選択入力してください。99回まで繰り返すことが出来ます。"},
};

// Where the notes start and how far they are indented, on screen and on paper.
struct Layout {
    double noteX, methodX, firstNoteY;
    bool instructions;
};

const Layout kScreen{.noteX = 50, .methodX = 80, .firstNoteY = 110, .instructions = true};
const Layout kPaper{.noteX = 70, .methodX = 100, .firstNoteY = 200, .instructions = false};

int Lines(std::string_view text) { return 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

// After a note of one line the next is 20 lower, of two 35, of three 50.
double NotePitch(int lines) { return 5 + 15 * lines; }

}  // namespace

VrinForm2::VrinForm2(DesignRecord& record, Services& s) : ReportWindow(record, s, WindowId::VrinForm2) {}

void VrinForm2::Sakuzu(Canvas& c) { Draw(c); }

void VrinForm2::PrintAPage(Canvas& c) { Draw(c); }

void VrinForm2::Draw(Canvas& c) {
    const bool paper = c.medium() == Medium::Paper;
    const Layout& L = paper ? kPaper : kScreen;
    for (const HeadLine& line : kHead) {
        const Place& at = paper ? line.paper : line.screen;
        c.text(line.font == 2 ? font2 : font1, at.x, at.y, line.text);
    }
    // Each note follows the last by the number of lines it took on this medium.
    double y = L.firstNoteY;
    for (const Note& note : kNotes) {
        const char* text = paper && note.paper ? note.paper : note.screen;
        c.text(font1, note.method ? L.methodX : L.noteX, y, text);
        y += NotePitch(Lines(text));
    }
    if (L.instructions) DrawInstructions(c, font1, 50, 615);
}

PILESTAB_REGISTER_WINDOW(VrinForm2)

}  // namespace pilestab
