#include "common/ui/dtopen.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "common/globalstate.h"
#include "common/messagesink.h"
#include "common/textfile.h"
#include "common/texts.h"
#include "common/ui/savetarget.h"
#include "common/ui/untranslation.h"

namespace vek {

TfmOpen* fmOpen = nullptr;

namespace {

std::function<std::string()>& ModelFolderSource() {
  static std::function<std::string()> source;
  return source;
}

// The form is owned by whoever made it; the program starts without one.
void ResetOpenForm() {
  fmOpen = nullptr;
  ModelFolderSource() = nullptr;
}
[[maybe_unused]] const bool kOpenFormReset = RegisterStateReset(&ResetOpenForm);

constexpr int kHelpTopic = 8;
constexpr int kIsDirRole = Qt::UserRole;
constexpr int kSizeRole = Qt::UserRole + 1;
constexpr int kOldNameRole = Qt::UserRole + 2;
constexpr int kTextDefaultFilter = 16260;  // data files and all files
constexpr int kTextFolder = 16259;
constexpr int kTextCannotSave = 2900;
}  // namespace

TfmOpen::TfmOpen(QWidget* parent) : VekDialog(parent) {
  setObjectName("fmOpen");
  setWindowTitle("#2300:Mở tệp tin");
  Label2 = new QLabel("#2301:Thư mục:", this);
  Label2->setObjectName("Label2");
  Label3 = new QLabel("#2302:Tên tệp tin:", this);
  Label3->setObjectName("Label3");
  Label4 = new QLabel("#2303:Kiểu tệp tin:", this);
  Label4->setObjectName("Label4");

  cbDir = new QComboBox(this);
  cbDir->setObjectName("cbDir");
  cbDir->setMinimumWidth(214);
  auto toolButton = [this](const char* name, QStyle::StandardPixmap icon, const char* hint) {
    auto* b = new QToolButton(this);
    b->setObjectName(name);
    b->setIcon(style()->standardIcon(icon));
    b->setToolTip(QString::fromUtf8(hint));
    b->setAutoRaise(true);
    return b;
  };
  sbUpDir = toolButton("sbUpDir", QStyle::SP_FileDialogToParent, "#16250:Trở lại thư mục trước");
  BtnNewFold = toolButton("BtnNewFold", QStyle::SP_FileDialogNewFolder, "#16251:Tạo Thư mục mới");
  BtnList = toolButton("BtnList", QStyle::SP_FileDialogListView, "#16252:Hiện tên");
  BtnReport = toolButton("BtnReport", QStyle::SP_FileDialogDetailedView, "#16253:Hiện chi tiết");
  BtnList->setCheckable(true);
  BtnReport->setCheckable(true);
  auto* viewGroup = new QButtonGroup(this);
  viewGroup->setExclusive(true);
  viewGroup->addButton(BtnList);
  viewGroup->addButton(BtnReport);
  BtnList->setChecked(true);

  flFileList = new QTreeWidget(this);
  flFileList->setObjectName("flFileList");
  flFileList->setMinimumSize(377, 135);
  flFileList->setRootIsDecorated(false);
  flFileList->setColumnCount(4);
  flFileList->setHeaderLabels({QString::fromUtf8("#16254:Tên"), QString::fromUtf8("#16255:Kích thước"),
                               QString::fromUtf8("#16256:Kiểu"), QString::fromUtf8("#16257:Ngày sửa")});
  flFileList->setEditTriggers(QAbstractItemView::NoEditTriggers);

  edFileName = new QLineEdit(this);
  edFileName->setObjectName("edFileName");
  Label3->setBuddy(edFileName);
  cbFileType = new QComboBox(this);
  cbFileType->setObjectName("cbFileType");
  cbFileType->setToolTip(QString::fromUtf8("#16258:Chọn kiểu tệp tin"));

  bbOK = new QPushButton("#23:&Mở", this);
  bbOK->setObjectName("bbOK");
  bbCancel = new QPushButton("#22:&Huỷ bỏ", this);
  bbCancel->setObjectName("bbCancel");
  bbHelp = new QPushButton("#3:&Trợ giúp", this);
  bbHelp->setObjectName("bbHelp");
  for (QPushButton* b : {bbOK, bbCancel, bbHelp}) b->setFixedSize(80, 25);

  auto* top = new QHBoxLayout;
  top->addWidget(Label2);
  top->addWidget(cbDir, 1);
  top->addWidget(sbUpDir);
  top->addSpacing(10);
  top->addWidget(BtnNewFold);
  top->addWidget(BtnList);
  top->addWidget(BtnReport);
  auto* bottom = new QGridLayout;
  bottom->addWidget(Label3, 0, 0);
  bottom->addWidget(edFileName, 0, 1);
  bottom->addWidget(Label4, 1, 0);
  bottom->addWidget(cbFileType, 1, 1);
  auto* buttons = new QVBoxLayout;
  buttons->setSpacing(0);
  buttons->addWidget(bbOK);
  buttons->addWidget(bbCancel);
  buttons->addWidget(bbHelp);
  auto* lower = new QHBoxLayout;
  lower->addLayout(bottom, 1);
  lower->addLayout(buttons);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(flFileList, 1);
  layout->addLayout(lower);

  connect(cbFileType, &QComboBox::currentIndexChanged, this, [this] { cbFileTypeChange(); });
  connect(cbDir, &QComboBox::activated, this, [this](int i) { GoTo(cbDir->itemData(i).toString()); });
  connect(sbUpDir, &QToolButton::clicked, this, [this] {
    QDir d(dir_);
    if (d.cdUp()) GoTo(d.absolutePath());
  });
  connect(BtnNewFold, &QToolButton::clicked, this, [this] { OnNewFolder(); });
  connect(BtnList, &QToolButton::clicked, this, [this] { SetDetails(false); });
  connect(BtnReport, &QToolButton::clicked, this, [this] { SetDetails(true); });
  connect(flFileList, &QTreeWidget::currentItemChanged, this,
          [this](QTreeWidgetItem* item) { OnItemClicked(item); });
  connect(flFileList, &QTreeWidget::itemClicked, this,
          [this](QTreeWidgetItem* item) { OnItemClicked(item); });
  connect(flFileList, &QTreeWidget::itemDoubleClicked, this,
          [this](QTreeWidgetItem* item) { OnItemDoubleClicked(item); });
  connect(flFileList, &QTreeWidget::itemChanged, this,
          [this](QTreeWidgetItem* item) { OnItemRenamed(item); });
  connect(bbOK, &QPushButton::clicked, this, [this] { OnOK(); });
  connect(bbCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(bbHelp, &QPushButton::clicked, this, [] { ShowHelpTopic(kHelpTopic); });
  SetFrameButtons(bbOK, bbCancel);

  TranslateNewForm();
  dir_ = QDir::currentPath();
  SetDetails(false);
  SetFilter(GetText(kTextDefaultFilter));
}

void TfmOpen::SetFilter(const std::string& filter) {
  const QStringList parts = QString::fromStdString(filter).split(QLatin1Char('|'));
  {
    const QSignalBlocker block(cbFileType);
    cbFileType->clear();
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) cbFileType->addItem(parts[i], parts[i + 1]);
    cbFileType->setCurrentIndex(cbFileType->count() > 0 ? 0 : -1);
  }
  cbFileTypeChange();
}

void TfmOpen::cbFileTypeChange() {
  masks_.clear();
  const QString mask = cbFileType->currentData().toString();
  for (QString m : mask.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
    m = m.trimmed();
    masks_.push_back(m == QLatin1String("*.*") ? QStringLiteral("*") : m);
  }
  if (masks_.isEmpty()) masks_.push_back(QStringLiteral("*"));
  Refresh();
}

void SetModelFolderSource(std::function<std::string()> source) {
  ModelFolderSource() = std::move(source);
}

std::string TfmOpen::Directory() const { return dir_.toStdString(); }

void TfmOpen::SetDirectory(const std::string& dir) {
  GoTo(QString::fromStdString(dir));
  if (!isVisible()) folderGiven_ = true;
}

void TfmOpen::GoTo(const QString& dir) {
  const QFileInfo info(dir);
  if (!info.isDir()) return;
  dir_ = info.absoluteFilePath();
  Refresh();
}

void TfmOpen::FillFolderBox() {
  QStringList chain;
  QDir d(dir_);
  chain.push_front(d.absolutePath());
  while (d.cdUp()) chain.push_front(d.absolutePath());
  const QSignalBlocker block(cbDir);
  cbDir->clear();
  for (qsizetype i = 0; i < chain.size(); ++i) {
    const QString name = i == 0 ? chain[i] : QFileInfo(chain[i]).fileName();
    cbDir->addItem(style()->standardIcon(QStyle::SP_DirIcon),
                   QString(static_cast<int>(2 * i), QLatin1Char(' ')) + name, chain[i]);
  }
  cbDir->setCurrentIndex(static_cast<int>(chain.size()) - 1);
  sbUpDir->setEnabled(!QDir(dir_).isRoot());
}

void TfmOpen::Refresh() {
  filling_ = true;
  flFileList->clear();
  const QDir dir(dir_);
  const QIcon dirIcon = style()->standardIcon(QStyle::SP_DirIcon);
  const QIcon fileIcon = style()->standardIcon(QStyle::SP_FileIcon);
  const QLocale locale;
  for (const QFileInfo& fi :
       dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase)) {
    auto* item = new QTreeWidgetItem(flFileList, {fi.fileName(), QString(),
                                                   TextQ(kTextFolder),
                                                   fi.lastModified().toString("yyyy-MM-dd HH:mm")});
    item->setIcon(0, dirIcon);
    item->setData(0, kIsDirRole, true);
    item->setData(0, kSizeRole, 0);
  }
  for (const QFileInfo& fi : dir.entryInfoList(masks_, QDir::Files, QDir::Name | QDir::IgnoreCase)) {
    auto* item = new QTreeWidgetItem(
        flFileList, {fi.fileName(), locale.formattedDataSize(fi.size()), fi.suffix().toUpper(),
                     fi.lastModified().toString("yyyy-MM-dd HH:mm")});
    item->setIcon(0, fileIcon);
    item->setData(0, kIsDirRole, false);
    item->setData(0, kSizeRole, fi.size());
  }
  FillFolderBox();
  filling_ = false;
}

void TfmOpen::SetDetails(bool details) {
  for (int c = 1; c < flFileList->columnCount(); ++c) flFileList->setColumnHidden(c, !details);
  flFileList->setHeaderHidden(!details);
  BtnList->setChecked(!details);
  BtnReport->setChecked(details);
}

void TfmOpen::showEvent(QShowEvent* e) {
  VekDialog::showEvent(e);
  if (!folderGiven_ && ModelFolderSource()) {
    const std::string folder = ModelFolderSource()();
    if (!folder.empty()) GoTo(QString::fromStdString(folder));
  }
  folderGiven_ = false;
  cbFileTypeChange();
}

void TfmOpen::OnItemClicked(QTreeWidgetItem* item) {
  if (filling_ || !item) return;
  if (item->data(0, kIsDirRole).toBool())
    edFileName->clear();
  else
    edFileName->setText(item->text(0));
}

void TfmOpen::OnItemDoubleClicked(QTreeWidgetItem* item) {
  if (!item) return;
  if (item->data(0, kIsDirRole).toBool()) {
    GoTo(QDir(dir_).absoluteFilePath(item->text(0)));
    return;
  }
  if (edFileName->text().isEmpty()) return;
  Choose(ChosenPath(edFileName->text()));
}

QString TfmOpen::ChosenPath(const QString& typed) const {
  // A name without a folder is taken in the folder the list shows.
  QString path = QDir::cleanPath(QFileInfo(typed).isAbsolute() ? typed
                                                                 : QDir(dir_).absoluteFilePath(typed));
  // The extension of a file type of one pattern "*.ext".
  const QStringList patterns =
      cbFileType->currentData().toString().split(QLatin1Char(';'), Qt::SkipEmptyParts);
  QString ext;
  if (patterns.size() == 1) {
    const QString p = patterns.front().trimmed();
    if (p.startsWith(QLatin1String("*.")) && p.size() > 2 && !p.mid(2).contains(QLatin1Char('*')) &&
        !p.mid(2).contains(QLatin1Char('?')) && !p.mid(2).contains(QLatin1Char('.')))
      ext = p.mid(2).toLower();
  }
  const QFileInfo file(path);
  if (!ext.isEmpty() && !file.fileName().contains(QLatin1Char('.')) && (save_ || !file.isFile()))
    path += QLatin1Char('.') + ext;
  return path;
}

void TfmOpen::OnOK() {
  const QString name = edFileName->text();
  if (name.isEmpty()) return;
  Choose(ChosenPath(name));
}

void TfmOpen::Choose(const QString& path) {
  std::string file = path.toStdString();
  if (save_) {
    if (save_->target) file = save_->target(file);
    // A folder that is not there is said here, and the dialog stays open for another name.
    std::error_code ec;
    const std::filesystem::path folder = std::filesystem::path(file).parent_path();
    if (!folder.empty() && !std::filesystem::is_directory(folder, ec)) {
      const int error = std::filesystem::exists(folder, ec) ? ENOTDIR : ENOENT;
      ShowMessageBox(GetText(kTextCannotSave) + " (" + file + ": " + WriteErrorText(error) + ")");
      return;
    }
    if (!MayWriteFile(file, save_->own)) return;
  } else if (importCheck_ && !importCheck_(file)) {
    return;
  }
  FileName = file;
  accept();
}

void TfmOpen::PrepareSave(const std::string& name, const std::string& own,
                          std::function<std::string(const std::string&)> target) {
  save_ = std::make_unique<SaveRequest>(SaveRequest{own, std::move(target)});
  importCheck_ = nullptr;
  edFileName->setText(QString::fromStdString(name));
}

void TfmOpen::PrepareImport(std::function<bool(const std::string&)> mayTake) {
  save_.reset();
  importCheck_ = std::move(mayTake);
  edFileName->clear();
}

void TfmOpen::done(int r) {
  save_.reset();
  importCheck_ = nullptr;
  VekDialog::done(r);
}

void TfmOpen::OnNewFolder() {
  const QDir dir(dir_);
  const QString base = QStringLiteral("New Folder");
  QString name = base;
  for (int n = 2; dir.exists(name); ++n) name = base + QStringLiteral(" (%1)").arg(n);
  if (!dir.mkdir(name)) return;
  Refresh();
  for (int i = 0; i < flFileList->topLevelItemCount(); ++i) {
    QTreeWidgetItem* item = flFileList->topLevelItem(i);
    if (item->text(0) != name || !item->data(0, kIsDirRole).toBool()) continue;
    filling_ = true;
    item->setData(0, kOldNameRole, name);
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    filling_ = false;
    flFileList->setCurrentItem(item);
    flFileList->editItem(item, 0);
    break;
  }
}

void TfmOpen::OnItemRenamed(QTreeWidgetItem* item) {
  if (filling_ || !item) return;
  const QString oldName = item->data(0, kOldNameRole).toString();
  if (oldName.isEmpty()) return;
  const QString newName = item->text(0);
  if (newName != oldName && !newName.isEmpty()) QDir(dir_).rename(oldName, newName);
  Refresh();
}

}  // namespace vek
