; The ClassDrop installer: a per-user install (no administrator rights) of classdrop.exe with a
; desktop shortcut, a SendTo entry, a "Run with ClassDrop" verb for .class, .jar and .java files,
; file types for a double click and "Open with" (file_types.nsh), an entry in Apps & features and
; an uninstaller that removes exactly what was installed.
;
; installer/build-installer stages the files and runs makensis with these defines:
;   VERSION  the program's four-part version, A.B.C.D
;   ARCH     x86 (the product) or amd64 (the build the tests run under Wine)
;   STAGING  folder holding classdrop.exe, classdrop.ico, README.txt and LICENSE.txt
;   OUTFILE  the installer to write
; and, for a signed release only:
;   SIGN_FILE  the command that signs a program in place (installer/sign-file)

!ifndef VERSION | ARCH | STAGING | OUTFILE
  !error "define VERSION, ARCH, STAGING and OUTFILE (installer/build-installer does)"
!endif

Unicode true
Target ${ARCH}-unicode
SetCompressor /SOLID lzma
; Per-user: everything goes into the user's own profile and HKCU, so no elevation is asked for.
RequestExecutionLevel user
ManifestSupportedOS all

; Signing: makensis writes the uninstaller to a file of its own, has it signed, and packs the signed
; one; the installer is signed when it is complete. A failed signing fails the build.
!ifdef SIGN_FILE
  !uninstfinalize '"${SIGN_FILE}" "%1"' = 0
  !finalize '"${SIGN_FILE}" "%1"' = 0
!endif

!define PRODUCT "ClassDrop"
!define PUBLISHER "the ClassDrop developers"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\ClassDrop"
!define VERB_KEY "shell\ClassDrop"
!define VERB_TEXT "Run with ClassDrop"

Name "${PRODUCT}"
OutFile "${OUTFILE}"
; An earlier install is upgraded where it is; a new one goes where per-user programs go.
InstallDir "$LOCALAPPDATA\Programs\ClassDrop"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
ShowInstDetails show
ShowUninstDetails show
BrandingText "${PRODUCT} ${VERSION}"

; The installer's own version block, from the same version as the program's.
VIProductVersion "${VERSION}"
VIFileVersion "${VERSION}"
VIAddVersionKey /LANG=1033 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=1033 "CompanyName" "${PRODUCT}"
VIAddVersionKey /LANG=1033 "FileDescription" "ClassDrop setup"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "LegalCopyright" "Copyright (C) 2026 the ClassDrop developers"

!include MUI2.nsh

!define MUI_ICON "${STAGING}\classdrop.ico"
!define MUI_UNICON "${STAGING}\classdrop.ico"
!define MUI_ABORTWARNING
!define MUI_COMPONENTSPAGE_NODESC

!define MUI_WELCOMEPAGE_TEXT "This installs ClassDrop ${VERSION} for you alone: no administrator rights are needed.$\r$\n$\r$\nDrop a compiled Java class (.class), a .jar or a .java file on the ClassDrop icon, send it to ClassDrop, or right-click it and choose $\"${VERB_TEXT}$\": it runs in a console that stays open until you press a key.$\r$\n$\r$\nWhere no other program opens .class or .jar files, a double click on one runs it too (a program with a window shows its console beside it).$\r$\n$\r$\nClick Next to continue."
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${STAGING}\LICENSE.txt"
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "English"

; SHChangeNotify(SHCNE_ASSOCCHANGED): Explorer rereads the verbs without a logoff.
!macro NotifyAssociationsChanged
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
!macroend

; The verb goes under SystemFileAssociations: it is added to whatever program owns the extension,
; whose default action stays as it is.
!macro WriteVerb EXTENSION
  WriteRegStr HKCU "Software\Classes\SystemFileAssociations\${EXTENSION}\${VERB_KEY}" "" "${VERB_TEXT}"
  WriteRegStr HKCU "Software\Classes\SystemFileAssociations\${EXTENSION}\${VERB_KEY}" "Icon" "$INSTDIR\classdrop.exe"
  WriteRegStr HKCU "Software\Classes\SystemFileAssociations\${EXTENSION}\${VERB_KEY}\command" "" '"$INSTDIR\classdrop.exe" "%1"'
!macroend

; Removes the verb, then the keys above it only if nothing else is left in them.
!macro DeleteVerb EXTENSION
  DeleteRegKey HKCU "Software\Classes\SystemFileAssociations\${EXTENSION}\${VERB_KEY}"
  DeleteRegKey /ifempty HKCU "Software\Classes\SystemFileAssociations\${EXTENSION}\shell"
  DeleteRegKey /ifempty HKCU "Software\Classes\SystemFileAssociations\${EXTENSION}"
!macroend

; Adds a file's size in bytes to $R0.
!macro AddFileSize PATH
  FileOpen $0 "${PATH}" r
  FileSeek $0 0 END $1
  FileClose $0
  IntOp $R0 $R0 + $1
!macroend

Section "ClassDrop (the program, SendTo and right-click entries)" SectionProgram
  SectionIn RO
  SetOutPath "$INSTDIR"
  File "${STAGING}\classdrop.exe"
  File "${STAGING}\README.txt"
  File "${STAGING}\LICENSE.txt"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  ; The working folder of the shortcut does not matter: the shell passes full paths.
  CreateShortcut "$SENDTO\ClassDrop.lnk" "$INSTDIR\classdrop.exe" "" "$INSTDIR\classdrop.exe" 0 \
    SW_SHOWNORMAL "" "Runs the Java class in a console"

  !insertmacro WriteVerb ".class"
  !insertmacro WriteVerb ".jar"
  !insertmacro WriteVerb ".java"
  !insertmacro NotifyAssociationsChanged

  ; Apps & features reads EstimatedSize in KiB: the installed files, rounded up.
  StrCpy $R0 0
  !insertmacro AddFileSize "$INSTDIR\classdrop.exe"
  !insertmacro AddFileSize "$INSTDIR\README.txt"
  !insertmacro AddFileSize "$INSTDIR\LICENSE.txt"
  !insertmacro AddFileSize "$INSTDIR\uninstall.exe"
  IntOp $R0 $R0 + 1023
  IntOp $R0 $R0 / 1024

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\classdrop.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $R0
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Desktop shortcut (drop files on it)" SectionDesktop
  SetOutPath "$INSTDIR"
  CreateShortcut "$DESKTOP\ClassDrop.lnk" "$INSTDIR\classdrop.exe" "" "$INSTDIR\classdrop.exe" 0 \
    SW_SHOWNORMAL "" "Drop a Java class file here to run it"
SectionEnd

; Double-click and "Open with" for Java files: an optional part of its own, with its uninstall.
!include "${__FILEDIR__}\file_types.nsh"

; By name only, never RMDir /r: a file the user put into the folder stays, and so does the folder.
; Keys and folders above ClassDrop's own go only when they are left empty; Software\Classes stays
; (Windows keeps the user's file types there).
Section "Uninstall"
  Delete "$DESKTOP\ClassDrop.lnk"
  Delete "$SENDTO\ClassDrop.lnk"

  !insertmacro DeleteVerb ".class"
  !insertmacro DeleteVerb ".jar"
  !insertmacro DeleteVerb ".java"
  DeleteRegKey /ifempty HKCU "Software\Classes\SystemFileAssociations"
  !insertmacro NotifyAssociationsChanged
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
  DeleteRegKey /ifempty HKCU "Software\Microsoft\Windows\CurrentVersion\Uninstall"

  Delete "$INSTDIR\classdrop.exe"
  Delete "$INSTDIR\README.txt"
  Delete "$INSTDIR\LICENSE.txt"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  ; The per-user Programs folder, when the install was in it and nothing else is.
  StrCmp "$INSTDIR" "$LOCALAPPDATA\Programs\ClassDrop" 0 +2
    RMDir "$LOCALAPPDATA\Programs"
SectionEnd
