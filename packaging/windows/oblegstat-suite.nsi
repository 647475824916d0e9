; The suite's installer for 64-bit Windows. Installs the programs, the style
; sheet and the icon for the current user (no administrator rights needed) or,
; with /AllUsers and started with administrator rights, for every user; adds
; Start-menu entries for the launcher and the player, the .zrd association
; opening the player, and an uninstaller that removes all of it.
; The install folder is the suite's own: a new or empty folder, or one that
; holds the suite already (an earlier install, the portable set). Another
; program's folder, or one of the user's, is refused, so that the uninstaller
; can take the suite's working folders whole without touching foreign files.
; makensis -DVERSION=0.24 -DPROGRAMS=<folder of the .exe files>
;          -DSTYLE_SHEET=<styl1.css> -DICON=<.ico> -DOUTFILE=<setup .exe>
; Silent: setup.exe /S [/AllUsers] [/D=folder]; uninstall.exe /S.
; The installer and the uninstaller are 64-bit programs themselves, like the
; suite: they run where only 64-bit programs can.
Target amd64-unicode
SetCompressor /SOLID lzma
!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh

!define SUITE "oblegstat-suite"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${SUITE}"
!define ZRD_CLASS "oblegstat.zrd"

Name "${SUITE} ${VERSION}"
OutFile "${OUTFILE}"
Icon "${ICON}"
UninstallIcon "${ICON}"
RequestExecutionLevel user
ShowInstDetails show
VIProductVersion "${VERSION}.0.0"
VIAddVersionKey /LANG=1045 "ProductName" "${SUITE}"
VIAddVersionKey /LANG=1045 "FileDescription" "Instalator ${SUITE}"
VIAddVersionKey /LANG=1045 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1045 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1045 "LegalCopyright" "2026 The oblegstat developers"

Var AllUsers

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_DIRECTORYPAGE_TEXT_TOP "Instalator zainstaluje ${SUITE} ${VERSION} w podanym \
  folderze: nowym, pustym albo takim, w którym ten program już jest. Folderu z innymi \
  plikami nie przyjmie (przycisk 'Zainstaluj' pozostanie wtedy wyłączony)."
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Polish"
LangString FOREIGN_FOLDER ${LANG_POLISH} \
  "Ten katalog zawiera inne pliki. Wybierz nowy lub pusty katalog dla programów:"

; /AllUsers asks for the installation for every user, which needs
; administrator rights; without it the suite goes to the user's own folders.
!macro ChooseUsers un
Function ${un}ChooseUsers
  StrCpy $AllUsers 0
  ${GetParameters} $R0
  ClearErrors
  ${GetOptions} $R0 "/AllUsers" $R1
  ${IfNot} ${Errors}
    UserInfo::GetAccountType
    Pop $R2
    ${If} $R2 != "Admin"
      MessageBox MB_ICONSTOP "Instalacja dla wszystkich użytkowników wymaga uprawnień administratora." /SD IDOK
      SetErrorLevel 740
      Quit
    ${EndIf}
    StrCpy $AllUsers 1
  ${EndIf}
  ${If} $AllUsers == 1
    SetShellVarContext all
  ${Else}
    SetShellVarContext current
  ${EndIf}
FunctionEnd
!macroend
!insertmacro ChooseUsers ""
!insertmacro ChooseUsers "un."

; Pushes 1 when $INSTDIR may take the suite: missing, empty, or holding the
; suite's analyzer already; else 0.
Function IsSuiteFolder
  Push $0
  Push $2
  Push $1
  StrCpy $1 1
  ${IfNot} ${FileExists} "$INSTDIR\oblegstat.exe"
    ClearErrors
    FindFirst $0 $2 "$INSTDIR\*"
    ${DoUntil} ${Errors}
      ${If} $2 != "."
      ${AndIf} $2 != ".."
      ${AndIf} $2 != ""
        StrCpy $1 0
        ${ExitDo}
      ${EndIf}
      FindNext $0 $2
    ${Loop}
    FindClose $0
  ${EndIf}
  ; The answer takes the place of the saved $1 on the stack.
  Exch $1
  Exch
  Pop $2
  Exch
  Pop $0
FunctionEnd

Function .onInit
  SetRegView 64
  Call ChooseUsers
  ; /D= sets the folder before this runs.
  ${If} $INSTDIR == ""
    ${If} $AllUsers == 1
      StrCpy $INSTDIR "$PROGRAMFILES64\${SUITE}"
    ${Else}
      StrCpy $INSTDIR "$LOCALAPPDATA\Programs\${SUITE}"
    ${EndIf}
  ${EndIf}
  ; A silent install shows no folder page: its folder is checked here.
  ${If} ${Silent}
    Call IsSuiteFolder
    Pop $R0
    ${If} $R0 == 0
      MessageBox MB_ICONSTOP "$(FOREIGN_FOLDER)$\n$INSTDIR" /SD IDOK
      SetErrorLevel 2
      Quit
    ${EndIf}
  ${EndIf}
FunctionEnd

; The folder page's "Zainstaluj" stays off for a folder that is not the suite's.
Function .onVerifyInstDir
  Call IsSuiteFolder
  Pop $R0
  ${If} $R0 == 0
    Abort
  ${EndIf}
FunctionEnd

Section "Programy"
  SetOutPath "$INSTDIR"
  File "${PROGRAMS}\oblegstat.exe"
  File "${PROGRAMS}\oblegplay.exe"
!if /FileExists "${PROGRAMS}\raportownik.exe"
  File "${PROGRAMS}\raportownik.exe"
!endif
!if /FileExists "${PROGRAMS}\oblegkronika.exe"
  File "${PROGRAMS}\oblegkronika.exe"
!endif
!if /FileExists "${PROGRAMS}\aktualizator.exe"
  File "${PROGRAMS}\aktualizator.exe"
  ; The updater's settings (server, public key) lie beside it.
  File "${PROGRAMS}\aktualizator.ini"
!endif
  File "/oname=styl1.css" "${STYLE_SHEET}"
  File "/oname=${SUITE}.ico" "${ICON}"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  CreateDirectory "$SMPROGRAMS\${SUITE}"
!if /FileExists "${PROGRAMS}\raportownik.exe"
  CreateShortcut "$SMPROGRAMS\${SUITE}\Raportownik.lnk" "$INSTDIR\raportownik.exe" "" \
    "$INSTDIR\raportownik.exe" 0
!endif
  CreateShortcut "$SMPROGRAMS\${SUITE}\Oblegplay.lnk" "$INSTDIR\oblegplay.exe" "" \
    "$INSTDIR\oblegplay.exe" 0

  ; Replay files open in the player.
  WriteRegStr SHCTX "Software\Classes\.zrd" "" "${ZRD_CLASS}"
  WriteRegStr SHCTX "Software\Classes\${ZRD_CLASS}" "" "Powtórka oblężenia"
  WriteRegStr SHCTX "Software\Classes\${ZRD_CLASS}\DefaultIcon" "" "$INSTDIR\oblegplay.exe,0"
  WriteRegStr SHCTX "Software\Classes\${ZRD_CLASS}\shell\open\command" "" \
    '"$INSTDIR\oblegplay.exe" "%1"'
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'

  ; Settings > Apps lists the suite with its uninstaller.
  ${If} $AllUsers == 1
    StrCpy $R0 '"$INSTDIR\uninstall.exe" /AllUsers'
  ${Else}
    StrCpy $R0 '"$INSTDIR\uninstall.exe"'
  ${EndIf}
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "${SUITE} ${VERSION}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${SUITE}.ico"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" "$R0"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" "$R0 /S"
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Function un.onInit
  SetRegView 64
  Call un.ChooseUsers
FunctionEnd

; A program and the copy the updater moves aside while it replaces it.
!macro RemoveProgram NAME
  Delete "$INSTDIR\${NAME}.exe"
  Delete "$INSTDIR\${NAME}.exe.old"
!macroend

Section "Uninstall"
  ; Every name the suite writes in its folder, and nothing else: what was
  ; installed, the updater's download folder, install script and set-aside
  ; programs, the launcher's working folder. The folder goes last, and only
  ; when nothing else is left: the user's own files keep it (and stay).
  !insertmacro RemoveProgram oblegstat
  !insertmacro RemoveProgram oblegplay
  !insertmacro RemoveProgram raportownik
  !insertmacro RemoveProgram oblegkronika
  !insertmacro RemoveProgram aktualizator
  Delete "$INSTDIR\aktualizator.ini"
  Delete "$INSTDIR\styl1.css"
  Delete "$INSTDIR\${SUITE}.ico"
  Delete "$INSTDIR\wsad_aktual.bat"
  RMDir /r "$INSTDIR\temp_akt"
  RMDir /r "$INSTDIR\temp"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"

  Delete "$SMPROGRAMS\${SUITE}\Raportownik.lnk"
  Delete "$SMPROGRAMS\${SUITE}\Oblegplay.lnk"
  RMDir "$SMPROGRAMS\${SUITE}"

  ; The association goes only while it still names this suite's player.
  ReadRegStr $R0 SHCTX "Software\Classes\.zrd" ""
  ${If} $R0 == "${ZRD_CLASS}"
    DeleteRegKey SHCTX "Software\Classes\.zrd"
  ${EndIf}
  DeleteRegKey SHCTX "Software\Classes\${ZRD_CLASS}"
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
  DeleteRegKey SHCTX "${UNINSTALL_KEY}"
SectionEnd
