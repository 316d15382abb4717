# Headers that nearly every source of a target includes are parsed once per
# target instead of once per source: the Qt and GoogleTest headers take far
# longer to parse than our own code takes to compile. Each source still
# includes what it uses, so a build without them (MARIVELT_PRECOMPILE_HEADERS
# OFF) compiles too.
option(MARIVELT_PRECOMPILE_HEADERS "Parse the common headers once per target" ON)

set(MARIVELT_STANDARD_HEADERS <algorithm> <array> <cmath> <cstdint> <filesystem> <functional> <map> <memory>
    <optional> <sstream> <string> <string_view> <vector>)
set(MARIVELT_QT_HEADERS <QAction> <QApplication> <QComboBox> <QDialog> <QHBoxLayout> <QLabel> <QLineEdit>
    <QMainWindow> <QMenu> <QMenuBar> <QPushButton> <QString> <QTextEdit> <QVBoxLayout> <QWidget>
    <QtCharts/QChart> <QtCharts/QChartView>)

# marivelt_precompile(TARGET [HEADER...]): the standard headers and these.
function(marivelt_precompile target)
  if(MARIVELT_PRECOMPILE_HEADERS)
    target_precompile_headers(${target} PRIVATE ${MARIVELT_STANDARD_HEADERS} ${ARGN})
  endif()
endfunction()

# marivelt_precompile_like(TARGET DONOR): the donor's headers, parsed once for
# both. The two must be compiled with the same options and definitions.
function(marivelt_precompile_like target donor)
  if(MARIVELT_PRECOMPILE_HEADERS)
    target_precompile_headers(${target} REUSE_FROM ${donor})
  endif()
endfunction()
