#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <csignal>
#include <fontconfig/fontconfig.h>
#include <iostream>
#include <optional>
#include <pthread.h>
#include <sched.h>
#include <string>
#include <vector>

#include "app/check_command.h"
#include "app/first_paint_exit.h"
#include "app/qt_window_host.h"
#include "app/search_command.h"
#include "app/version.h"
#include "core/design_file.h"
#include "core/one_line.h"
#include "core/output_files.h"
#include "core/sequence_driver.h"
#include "ui/editor/design_editor.h"
#include "ui/fonts.h"
#include "ui/messages.h"
#include "ui/print_service.h"
#include "ui/sheet_host.h"

namespace {

constexpr const char* kUsage =
    "使い方 / Usage:\n"
    "  pilestab\n"
    "      画面で設計条件を入力し、計算書を表示・印刷します。\n"
    "      Enter a design in the windows; the sheet is shown and printed page by page.\n"
    "  pilestab DESIGN.json\n"
    "      設計データを開き、その値を選んだ画面で始めます（データーの訂正と同じ）。\n"
    "      Open a design file: the windows start on its values, as in a correction cycle.\n"
    "  pilestab sheet DESIGN.json -o SHEET.pdf [--values VALUES.json]\n"
    "      画面を出さずに計算書全体を 1 つの A4 PDF に出力します。--values で計算結果を JSON にも出力します。\n"
    "      Write the whole calculation sheet to one A4 PDF without a display; --values also\n"
    "      writes the record after the calculation as JSON.\n"
    "  pilestab edit [DESIGN.json]\n"
    "      設計データを一画面で編集します。入力のたびに照査結果と計算書を更新します。\n"
    "      Edit a design in one window; the verdicts and the sheet follow every key press.\n"
    "  pilestab check DESIGN.json [--values VALUES.json]\n"
    "      画面を出さずに計算し、照査結果の一覧を表示します。--values で計算結果を JSON にも出力します。\n"
    "      Calculate without windows and print every check with its verdict; --values also\n"
    "      writes the record after the calculation as JSON.\n"
    "  pilestab search SEARCH.json -o RESULTS.csv [--json RESULTS.json] [--top N] [--all] [--threads N] [--shard K/N]\n"
    "      設計データの値の範囲（探索ファイル）から候補の設計をすべて計算し、照査を満たすものを杭の体積の\n"
    "      小さい順に CSV に出力します。--all で満たさない候補も、--shard で候補の K/N 番目の部分だけを出力します。\n"
    "      Calculate every candidate design of a search file on all cores and write the passing ones,\n"
    "      the least pile volume first; --all also writes the failing ones, --shard only the K-th of N parts.\n"
    "  pilestab search SEARCH.json --design-of ROW -o DESIGN.json [--top N] [--all]\n"
    "      結果の ROW 行目（見出しの次が 1）の候補を設計データとして出力します。\n"
    "      Write the candidate of result row ROW (1 = the first after the header) as a design file.\n"
    "  pilestab search --merge A.json B.json ... -o RESULTS.csv [--json RESULTS.json]\n"
    "      --shard の部分の結果をまとめ、1 回で探索したときと同じファイルを出力します。\n"
    "      Merge the parts' JSON into exactly the files of one run of the whole search.\n"
    "  pilestab --help\n"
    "      この説明を表示します。 / Show this help.\n"
    "  pilestab --version\n"
    "      バージョン（チェックアウトから作ったときはそのコミットも）を表示します。\n"
    "      Show the version, and the commit when built from a checkout.\n"
    "\n"
    "終了コード / Exit status:\n"
    "  0 正常終了 / success   1 出力の失敗 / output error   2 入力の誤り / bad input\n"
    "  3 照査を満たさない、または解けない荷重状態がある (check) / a check fails or a case cannot be solved\n"
    "  130 Ctrl-C で中断、何も書き込まない (search) / stopped by Ctrl-C, nothing written\n";

int Usage(const std::string& problem) {
    std::cerr << "pilestab: " << problem << "\n\n" << kUsage;
    return 2;
}

void SetUpToolkit(QApplication& app, QTranslator& toolkitTexts) {
    pilestab::InstallFontResolution();
    QGuiApplication::setDesktopFileName(QString::fromLatin1(pilestab::kDesktopId));
    // The program speaks Japanese only, so the toolkit's own dialogs (print, files) do too.
    if (toolkitTexts.load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(&toolkitTexts);
}

// Reads the system's font configuration, exactly as Qt would load it on its
// first use, in a thread of its own while the caller connects to the display.
// A new thread may start on the core of the thread that made it, and the
// scheduler may leave both there for several time slices (seen for 12 ms at
// start-up): connecting would then wait for the reading instead of running
// beside it. So the reader runs on any core but the caller's, where there is
// another. Without a thread, Qt reads the configuration itself on first use.
class FontConfigurationReader {
public:
    FontConfigurationReader() {
        pthread_attr_t attributes;
        pthread_attr_init(&attributes);
        cpu_set_t cores;
        const int here = sched_getcpu();
        if (here >= 0 && sched_getaffinity(0, sizeof cores, &cores) == 0 && CPU_ISSET(here, &cores) &&
            CPU_COUNT(&cores) > 1) {
            CPU_CLR(here, &cores);
            pthread_attr_setaffinity_np(&attributes, sizeof cores, &cores);
        }
        started_ = pthread_create(&thread_, &attributes, &Read, nullptr) == 0;
        pthread_attr_destroy(&attributes);
        if (!started_) started_ = pthread_create(&thread_, nullptr, &Read, nullptr) == 0;
    }
    ~FontConfigurationReader() { join(); }
    FontConfigurationReader(const FontConfigurationReader&) = delete;
    FontConfigurationReader& operator=(const FontConfigurationReader&) = delete;

    void join() {
        if (started_) pthread_join(thread_, nullptr);
        started_ = false;
    }

private:
    static void* Read(void*) {
        FcInit();
        return nullptr;
    }

    pthread_t thread_{};
    bool started_ = false;
};

int RunWindows(int argc, char* argv[], const pilestab::Design* design, const std::string& designPath) {
    // Reading the font configuration takes as long as connecting to the
    // display; both are needed before the first window, so they run side by
    // side.
    FontConfigurationReader fontConfiguration;
    QApplication app(argc, argv);
    pilestab::ExitAfterFirstPaint::InstallIfAsked(app);
    QTranslator toolkitTexts;
    SetUpToolkit(app, toolkitTexts);
    pilestab::DesignRecord record;
    pilestab::QtMessages messages;
    pilestab::QtPrintService printer(messages);
    pilestab::Services services{messages, printer, pilestab::WriteSheetOnly};
    std::optional<pilestab::OpenedDesign> opened;
    if (design) {
        opened = pilestab::OpenedDesignOf(designPath, *design);
        services.opened = &*opened;
        printer.startIn(opened->folder());
    }
    pilestab::QtWindowHost windows(record, services);
    fontConfiguration.join();  // the first window is the first to need fonts
    if (!design) return pilestab::RunSequence(record, windows, std::cout);
    pilestab::OpenDesignHost host(record, *design, windows);
    return pilestab::RunSequence(record, host, std::cout);
}

int RunEditor(int argc, char* argv[], const std::vector<std::string>& args) {
    if (args.size() > 2) return Usage("設計データは 1 つだけです / one design file only: " + args[2]);
    if (args.size() == 2 && !args[1].empty() && args[1][0] == '-')
        return Usage("不明なオプション / unknown option: " + args[1]);
    // A file the reader refuses is named before any window opens, as for
    // `pilestab DESIGN.json`.
    pilestab::DesignReadResult read;
    if (args.size() == 2) {
        read = pilestab::ReadDesignFile(args[1]);
        if (!read.design) {
            std::cerr << read.error << "\n";
            return 2;
        }
    }
    FontConfigurationReader fontConfiguration;
    QApplication app(argc, argv);
    pilestab::ExitAfterFirstPaint::InstallIfAsked(app);
    QTranslator toolkitTexts;
    SetUpToolkit(app, toolkitTexts);
    fontConfiguration.join();
    pilestab::QtMessages messages;
    pilestab::DesignEditor editor(messages);
    // Opened as the menu opens a file, so that it is among the recent ones.
    if (read.design) editor.openFile(args[1]);
    editor.showMaximized();
    return app.exec();
}

// The arguments of `check` and `sheet`: one design file and the options
// that name a file (`-o` only where the command takes it).
struct DesignArguments {
    std::string designPath, pdfPath, valuesPath;
    bool withValues = false;
};

std::optional<std::string> ParseDesignArguments(const std::vector<std::string>& args, bool takesOutput,
                                                DesignArguments& out) {
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--values" || (takesOutput && a == "-o")) {
            if (i + 1 >= args.size()) return a + " の後にファイル名がありません。 / " + a + " needs a file name.";
            (a == "-o" ? out.pdfPath : out.valuesPath) = args[++i];
            if (a == "--values") out.withValues = true;
        } else if (!a.empty() && a[0] == '-') {
            return "不明なオプション / unknown option: " + a;
        } else if (out.designPath.empty()) {
            out.designPath = a;
        } else {
            return "設計データは 1 つだけです / one design file only: " + a;
        }
    }
    if (out.designPath.empty()) return std::string("設計データがありません。 / The design file is missing.");
    return std::nullopt;
}

int RunCheckCommand(const std::vector<std::string>& args) {
    DesignArguments a;
    if (auto problem = ParseDesignArguments(args, false, a)) return Usage(*problem);
    return pilestab::RunCheck(a.designPath, a.withValues ? &a.valuesPath : nullptr);
}

int RunSheet(int argc, char* argv[], const std::vector<std::string>& args) {
    DesignArguments parsed;
    if (auto problem = ParseDesignArguments(args, true, parsed)) return Usage(*problem);
    const std::string& designPath = parsed.designPath;
    const std::string& pdfPath = parsed.pdfPath;
    const std::string& valuesPath = parsed.valuesPath;
    const bool withValues = parsed.withValues;
    if (pdfPath.empty()) return Usage("-o SHEET.pdf がありません。 / -o SHEET.pdf is missing.");

    // Before anything is read or written: an output over the design or over
    // the other output would lose one of them.
    std::vector<pilestab::NamedFile> named{{"設計データ", designPath}, {"-o", pdfPath}};
    if (withValues) named.push_back({"--values", valuesPath});
    if (auto twice = pilestab::OneFileNamedTwice(named)) {
        std::cerr << *twice << "\n";
        return 2;
    }
    const pilestab::DesignReadResult read = pilestab::ReadDesignFile(designPath);
    if (!read.design) {
        std::cerr << read.error << "\n";
        return 2;
    }
    for (const std::string* path : {&pdfPath, withValues ? &valuesPath : nullptr}) {
        if (!path) continue;
        if (auto fault = pilestab::CheckOutputFolder(*path)) {
            std::cerr << *fault << "\n";
            return 1;
        }
    }
    // No display is needed: the pages draw onto the PDF only. The toolkit's
    // own notes about the environment would break the one-line contract of
    // stderr, which scripts read.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    // Without a display nothing would run beside the font configuration:
    // it is read on first use, and a thread of its own would only wait for
    // a free core on a busy machine.
    QApplication app(argc, argv);
    // No dialog is shown, so the toolkit's translations are not loaded.
    pilestab::InstallFontResolution();
    const pilestab::SheetResult result =
        pilestab::WriteSheet(*read.design, pdfPath, withValues ? &valuesPath : nullptr);
    if (result.exitCode == 2) std::cerr << pilestab::OneLine(designPath) << ": ";
    if (result.exitCode != 0) std::cerr << result.message << "\n";
    return result.exitCode;
}

}  // namespace

int main(int argc, char* argv[]) {
    // A file size limit then fails the write with an error the program
    // reports, instead of killing it halfway through a file.
    std::signal(SIGXFSZ, SIG_IGN);
    const std::vector<std::string> args(argv + 1, argv + argc);
    for (const std::string& a : args) {
        if (a == "--help" || a == "-h") {
            std::cout << kUsage;
            return 0;
        }
        if (a == "--version") {
            std::cout << pilestab::VersionLine() << "\n";
            return 0;
        }
    }
    if (args.empty()) return RunWindows(argc, argv, nullptr, {});
    if (args[0] == "sheet") return RunSheet(argc, argv, args);
    if (args[0] == "edit") return RunEditor(argc, argv, args);
    // No toolkit is started: the calculation needs no display and no fonts.
    if (args[0] == "check") return RunCheckCommand(args);
    if (args[0] == "search") {
        const auto parsed = pilestab::ParseSearchArguments({args.begin() + 1, args.end()});
        if (const std::string* problem = std::get_if<std::string>(&parsed)) return Usage(*problem);
        return pilestab::RunSearchCommand(std::get<pilestab::SearchCommand>(parsed));
    }
    if (args.size() == 1 && !args[0].empty() && args[0][0] != '-') {
        const pilestab::DesignReadResult read = pilestab::ReadDesignFile(args[0]);
        if (!read.design) {
            std::cerr << read.error << "\n";
            return 2;
        }
        return RunWindows(argc, argv, &*read.design, args[0]);
    }
    if (args[0][0] == '-') return Usage("不明なオプション / unknown option: " + args[0]);
    return Usage("引数が多すぎます。 / Too many arguments.");
}
