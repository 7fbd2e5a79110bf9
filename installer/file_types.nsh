; ClassDrop's file types, per user under HKCU\Software\Classes: a double click on a .class or
; .jar file runs it (only where no other program opens such files yet), and ClassDrop is offered
; under "Open with" for .class, .jar and .java files. Included by classdrop.nsi between its sections;
; uses its NotifyAssociationsChanged macro.
;
; One ProgID per extension, "ClassDrop.class", "ClassDrop.jar", "ClassDrop.java": what a user
; picks under "Open with" for a .jar is then described as a jar, not as a class file.

!define FILE_TYPE_PREFIX "ClassDrop"
; Software\Classes in HKCU: the user's own file types, which Windows reads before the machine's.
!define USER_CLASSES "Software\Classes"

; The ProgID of one extension, with its name, the program's icon and the open command, and its
; place in the extension's "Open with" list. Rewritten in place by an upgrade.
!macro WriteFileType EXTENSION DESCRIPTION
  WriteRegStr HKCU "${USER_CLASSES}\${FILE_TYPE_PREFIX}${EXTENSION}" "" "${DESCRIPTION}"
  WriteRegStr HKCU "${USER_CLASSES}\${FILE_TYPE_PREFIX}${EXTENSION}\DefaultIcon" "" "$INSTDIR\classdrop.exe,0"
  WriteRegStr HKCU "${USER_CLASSES}\${FILE_TYPE_PREFIX}${EXTENSION}\shell\open" "FriendlyAppName" "ClassDrop"
  WriteRegStr HKCU "${USER_CLASSES}\${FILE_TYPE_PREFIX}${EXTENSION}\shell\open\command" "" '"$INSTDIR\classdrop.exe" "%1"'
  ; An empty REG_NONE value, as Windows' own "Open with" entries are written.
  WriteRegNone HKCU "${USER_CLASSES}\${EXTENSION}\OpenWithProgids" "${FILE_TYPE_PREFIX}${EXTENSION}"
!macroend

; Takes out exactly what WriteFileType added. The extension's keys go only when nothing of another
; program's is left in them (no value, no subkey).
!macro DeleteFileType EXTENSION
  DeleteRegValue HKCU "${USER_CLASSES}\${EXTENSION}\OpenWithProgids" "${FILE_TYPE_PREFIX}${EXTENSION}"
  DeleteRegKey /ifnosubkeys /ifnovalues HKCU "${USER_CLASSES}\${EXTENSION}\OpenWithProgids"
  DeleteRegKey /ifnosubkeys /ifnovalues HKCU "${USER_CLASSES}\${EXTENSION}"
  DeleteRegKey HKCU "${USER_CLASSES}\${FILE_TYPE_PREFIX}${EXTENSION}"
!macroend

; The extension opens with ClassDrop on a double click only when no program does yet: none named
; in the user's or the machine's classes, and none the user chose in Explorer (UserChoice). A
; program that owns the extension keeps it. ClassDrop's own entry from an earlier install is
; rewritten. (Relative jumps: a macro's labels would clash where it is inserted twice.)
!macro TakeDefaultWhereFree EXTENSION
  ReadRegStr $0 HKCU "${USER_CLASSES}\${EXTENSION}" ""
  ReadRegStr $1 HKLM "Software\Classes\${EXTENSION}" ""
  ReadRegStr $2 HKCU "Software\Microsoft\Windows\CurrentVersion\Explorer\FileExts\${EXTENSION}\UserChoice" "ProgId"
  StrCmp $0 "${FILE_TYPE_PREFIX}${EXTENSION}" +2
  StrCmp "$0$1$2" "" 0 +2
    WriteRegStr HKCU "${USER_CLASSES}\${EXTENSION}" "" "${FILE_TYPE_PREFIX}${EXTENSION}"
!macroend

; The default goes only where it is still ClassDrop's; a program that took the extension over
; since keeps it.
!macro GiveBackDefault EXTENSION
  ReadRegStr $0 HKCU "${USER_CLASSES}\${EXTENSION}" ""
  StrCmp $0 "${FILE_TYPE_PREFIX}${EXTENSION}" 0 +2
    DeleteRegValue HKCU "${USER_CLASSES}\${EXTENSION}" ""
!macroend

Section "Double-click runs a .class or .jar file; Open with for .class, .jar and .java" SectionFileTypes
  !insertmacro WriteFileType ".class" "Java class file"
  !insertmacro WriteFileType ".jar" "Java archive"
  !insertmacro WriteFileType ".java" "Java source file"

  ; A Java installed from a zip, or without its own association, leaves .jar with no program.
  !insertmacro TakeDefaultWhereFree ".class"
  !insertmacro TakeDefaultWhereFree ".jar"

  !insertmacro NotifyAssociationsChanged
SectionEnd

; Runs in the uninstaller with its "Uninstall" section.
Section "-un.FileTypes"
  !insertmacro GiveBackDefault ".class"
  !insertmacro GiveBackDefault ".jar"
  !insertmacro DeleteFileType ".class"
  !insertmacro DeleteFileType ".jar"
  !insertmacro DeleteFileType ".java"
  !insertmacro NotifyAssociationsChanged
SectionEnd
