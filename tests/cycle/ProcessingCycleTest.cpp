#include "CycleFixture.h"
#include "data/DbfTable.h"
#include "data/TDmod1.h"
#include "kz/DateFormat.h"

#include <filesystem>
#include <gtest/gtest.h>

using namespace cycle::test;
using data::test::ReadBytes;
using mt102gen::Fault;
using Lines = std::vector<std::string>;
namespace fs = std::filesystem;

namespace {

const std::string kToday = "12.12.2026";
const std::string kAccount = ":50:/D/KZ967224109594443312";

data::TProcSettings Settings(void (*change)(data::TProcSettings&))
{
    data::TProcSettings settings;
    change(settings);
    return settings;
}

// IN, OUT, ERR of the last statistics row.
std::string LastStatisticsRow(data::TDmod1& module)
{
    data::DbfTable& table = *module.Table(data::TableId::Statistic);
    if (!table.Last())
        return "none";
    return kz::FormatDate(table.AsDate("DATE")) + " " + std::to_string(table.AsInteger("IN")) +
           " " + std::to_string(table.AsInteger("OUT")) + " " +
           std::to_string(table.AsInteger("ERR"));
}

} // namespace

TEST(ProcessingCycle, EmptyInputCreatesEmptyProtocolAndEndStops)
{
    CycleFixture f(Settings([](auto& s) { s.END = true; }));
    const cycle::CycleResult result = f.Run();
    EXPECT_EQ(result.filesTaken, 0);
    EXPECT_FALSE(result.error);
    EXPECT_EQ(ReadBytes(f.Path("Log/" + kToday + ".log")), "");
    EXPECT_EQ(LastStatisticsRow(f.Module()), "none");
    EXPECT_EQ(f.m_view.stops, 1);
    EXPECT_TRUE(f.m_view.monitor.empty());
}

TEST(ProcessingCycle, ProtocolDebugLogAndMonitorOfOneAcceptedAndOneRejectedFile)
{
    CycleFixture f(Settings([](auto& s) { s.DEBUG = true; s.DELEMPTY = true; }));
    f.Deliver("a.txt", PaymentFile(1));
    const cycle::CycleResult first = f.Run();
    f.Deliver("b.txt", PaymentFile(2, {Fault::BadIin}));
    f.m_clock.Set(kz::LocalTime(2026, 12, 12, 10, 0, 5));
    f.Run();
    EXPECT_EQ(first.filesTaken, 1);
    EXPECT_EQ(ReadBytes(f.Path("Log/" + kToday + ".log")), ExpectedBytes("protocol.log", ""));
    EXPECT_EQ(ReadBytes(f.Path("debug/121226100000.log")),
              ExpectedBytes("debug_accepted.log", f.m_folder.Dir()));
    EXPECT_EQ(ReadBytes(f.Path("debug/121226100005.log")),
              ExpectedBytes("debug_rejected.log", f.m_folder.Dir()));
    EXPECT_EQ(f.m_view.monitor,
              (Lines{"-|Приём из файла:", "b|a.txt  (обнаружена кодировка: WIN)",
                     "-|Наименование предприятия: ТОО \"ДАЛА СЕРВИС\"",
                     "-|Номер платежного поручения: 1", "-|Тип : Пенcионные отчисления (010)",
                     "-|Контрольная сумма : 103609898", "-|Дата платежа: 05.03.2026",
                     "g|Файл  ПРИНЯТ", "-| ", "-| ", "-|Приём из файла:",
                     "b|b.txt  (обнаружена кодировка: WIN)", "-|Дата платежа: 05.03.2026",
                     "-|Обнаружено ошибок: 1", "r|Файл  ОТВЕРГНУТ ", "-| ", "-| "}));
    EXPECT_EQ(f.m_view.counters, (Lines{"0=1", "1=1", "0=2", "2=1"}));
    EXPECT_EQ(f.m_view.statuses,
              (Lines{"Чтение и обработка файла", "Файл ПРИНЯТ", "Просмотр дириктории",
                     "Чтение и обработка файла", "Файл отвергнут", "Просмотр дириктории"}));
    EXPECT_EQ(f.Entries("Out"), Lines{"a.txt"});
    EXPECT_EQ(f.Entries("Error/" + kToday), Lines{"b.txt"});
    EXPECT_EQ(LastStatisticsRow(f.Module()), "12.12.2026 2 1 1");
}
