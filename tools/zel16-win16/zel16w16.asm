; zel16w16: zel32's 16-bit peer, a Win16 program (an NE executable) whose window is titled
; "ZEL16". It shows the text of the last WM_COPYDATA it received and sends the text of its edit
; box to the window titled "ZEL32_1" in a WM_COPYDATA of its own, as a 16-bit sender does.
;
; Assembled with nasm as a flat file (nasm -f bin): the DOS stub, the NE header and its tables
; are written out here, since no 16-bit linker is at hand.
;
; Its window, with the ids that a test reads and drives it by:
;   100  the text received: the kept bytes up to the first zero byte among them
;   101  (hidden) the record of the last WM_COPYDATA:
;          "dwData=D cbData=N wParam=0xHHHH bytes=HEX"   HEX: the kept bytes, two digits each
;          "dwData=D cbData=N wParam=0xHHHH bytes=null"  lpData was null
;          "wParam=0xHHHH record=null"                   lParam was null
;   102  the edit box whose text "Send" sends
;   103  "Send"
;   104  what the last send did
; A record keeps at most TEXT_BOUND bytes: the rest of a longer text is dropped (cbData still
; says how many came). The system maps lpData to a selector whose base is the data's address
; rounded down to 32 KiB and whose limit is 64 KiB, so TEXT_BOUND bytes can always be read.
; With "--hang" on its command line, the program stops taking messages once it has shown and
; recorded a WM_COPYDATA, as a hung peer does; it is then ended from outside.

BITS 16
CPU 286

ALIGN_SHIFT     equ 4               ; file offsets of segments count in 16-byte units
TEXT_BOUND      equ 4096            ; the most bytes kept of a WM_COPYDATA, and sent
STACK_SIZE      equ 0x2000
HEAP_SIZE       equ 0x0800

WM_DESTROY      equ 0x0002
WM_COMMAND      equ 0x0111
WM_COPYDATA     equ 0x004A
EM_LIMITTEXT    equ 0x0415          ; the 16-bit edit's WM_USER + 21
BN_CLICKED      equ 0
CW_USEDEFAULT   equ 0x8000
SW_SHOWNORMAL   equ 1
IDC_ARROW       equ 32512
COLOR_BTNFACE   equ 15

WS_OVERLAPPED_FIXED equ 0x00CA     ; high word: caption, system menu, minimise box
WS_CHILD        equ 0x4000          ; high words of the child styles
WS_VISIBLE      equ 0x1000
WS_BORDER       equ 0x0080
WS_TABSTOP      equ 0x0001
SS_NOPREFIX     equ 0x0080          ; low words
ES_AUTOHSCROLL  equ 0x0080

ID_RECEIVED     equ 100
ID_RECORD       equ 101
ID_EDIT         equ 102
ID_SEND         equ 103
ID_STATUS       equ 104

; Imported functions: module number (in the module reference table) and ordinal.
MOD_KERNEL      equ 1
MOD_USER        equ 2
%define IMP_WaitEvent        MOD_KERNEL, 30
%define IMP_InitTask         MOD_KERNEL, 91
%define IMP_InitApp          MOD_USER, 5
%define IMP_PostQuitMessage  MOD_USER, 6
%define IMP_GetWindowText    MOD_USER, 36
%define IMP_SetWindowText    MOD_USER, 37
%define IMP_CreateWindow     MOD_USER, 41
%define IMP_ShowWindow       MOD_USER, 42
%define IMP_FindWindow       MOD_USER, 50
%define IMP_RegisterClass    MOD_USER, 57
%define IMP_DefWindowProc    MOD_USER, 107
%define IMP_GetMessage       MOD_USER, 108
%define IMP_SendMessage      MOD_USER, 111
%define IMP_TranslateMessage MOD_USER, 113
%define IMP_DispatchMessage  MOD_USER, 114
%define IMP_UpdateWindow     MOD_USER, 124
%define IMP_LoadCursor       MOD_USER, 173

; Offsets within the code and the data segment; the file is one flat section.
%define C(label) ((label) - code_start)
%define D(label) ((label) - data_start)

; API NAME: a far call to an imported function (pascal: the callee pops its arguments). The
; loader writes the function's address over the call's 0000:FFFF; 0xFFFF ends the site's chain.
%assign site_count 0
%macro API 1
%%site:
    call 0x0000:0xFFFF
%assign site_count site_count + 1
%xdefine site_offset_%[site_count] C(%%site + 1)
%xdefine site_import_%[site_count] IMP_%1
%endmacro

; PUSH_FAR LABEL: a far pointer to data, pushed as a pascal argument (segment first).
%macro PUSH_FAR 1
    push ds
    push word D(%1)
%endmacro

; ---------------------------------------------------------------------------------------------
; DOS header and stub: run under DOS, the program says it needs Windows.
mz:
    db 'MZ'
    dw stub_end - mz                ; bytes in the last 512-byte page
    dw 1                            ; pages
    dw 0                            ; relocations
    dw 4                            ; header size in paragraphs
    dw 0, 0xFFFF                    ; extra paragraphs needed, wanted
    dw 0, 0x100                     ; SS:SP (relative)
    dw 0                            ; checksum
    dw 0, 0                         ; CS:IP (relative): the stub below
    dw 0x40                         ; relocation table offset: 0x40 marks a new-format file
    dw 0                            ; overlay
    times 0x3C - ($ - mz) db 0
    dd ne - mz                      ; e_lfanew
stub:
    push cs
    pop ds
    mov dx, stub_text - stub
    mov ah, 0x09
    int 0x21
    mov ax, 0x4C01
    int 0x21
stub_text:
    db 'This program needs Windows.', 13, 10, '$'
stub_end:
    times (-($ - mz)) & 15 db 0

; ---------------------------------------------------------------------------------------------
; NE header and its tables (offsets from the header unless said otherwise).
ne:
    db 'NE'
    db 5, 1                         ; linker version, revision
    dw entry_table - ne
    dw entry_table_end - entry_table
    dd 0                            ; CRC
    dw 0x0302                       ; an application of its own data per instance, on the API
    dw 2                            ; automatic data segment
    dw HEAP_SIZE
    dw STACK_SIZE
    dw C(start), 1                  ; CS:IP
    dw 0, 2                         ; SS:SP: SP 0 puts the stack at the end of the data
    dw 2                            ; segments
    dw 2                            ; module references
    dw nonresident_names_end - nonresident_names
    dw segment_table - ne
    dw resident_names - ne          ; resources: none (the table is empty)
    dw resident_names - ne
    dw module_references - ne
    dw imported_names - ne
    dd nonresident_names - mz       ; from the file's start
    dw 0                            ; movable entry points
    dw ALIGN_SHIFT
    dw 0                            ; resource segments
    db 2                            ; target: Windows
    db 0                            ; other flags
    dw 0, 0                         ; gangload area
    dw 0                            ; minimum code swap area
    dw 0x030A                       ; expected Windows version 3.10

segment_table:
    ; code: moveable, preloaded, with relocations
    dw (code_start - mz) >> ALIGN_SHIFT, code_end - code_start, 0x0150, code_end - code_start
    ; data: moveable, preloaded; the buffers after the file's part start zeroed
    dw (data_start - mz) >> ALIGN_SHIFT, data_file_end - data_start, 0x0051, data_end - data_start
resident_names:
    db 8, 'ZEL16W16'
    dw 0
    db 0
module_references:
    dw kernel_name - imported_names
    dw user_name - imported_names
imported_names:
    db 0
kernel_name:
    db 6, 'KERNEL'
user_name:
    db 4, 'USER'
entry_table:
    db 0, 0                         ; no entry points
entry_table_end:
nonresident_names:
    db nonresident_text_end - nonresident_text
nonresident_text:
    db 'ZEL16: the 16-bit WM_COPYDATA peer of zel32'
nonresident_text_end:
    dw 0
    db 0
nonresident_names_end:
    times (-($ - mz)) & 15 db 0

; ---------------------------------------------------------------------------------------------
; Code segment 1.
code_start:

; Entry: the task's registers are set up by InitTask, which returns the instance in DI, the
; previous instance in SI, the show command in DX and the command line at ES:BX.
start:
    cld
    API InitTask
    or ax, ax
    jz fail
    mov [D(instance)], di
    mov [D(previous)], si
    mov [D(show_command)], dx
    call find_hang_switch
    push word 0
    API WaitEvent
    push word [D(instance)]
    API InitApp
    or ax, ax
    jz fail

    ; A window class belongs to the module: a later instance finds it registered.
    cmp word [D(previous)], 0
    jne .registered
    mov word [D(window_class) + 2], C(WndProc)
    mov [D(window_class) + 4], cs
    mov ax, [D(instance)]
    mov [D(window_class) + 10], ax
    mov [D(window_class) + 24], ds
    push word 0
    push word 0
    push word IDC_ARROW
    API LoadCursor
    mov [D(window_class) + 14], ax
    PUSH_FAR window_class
    API RegisterClass
    or ax, ax
    jz fail
.registered:

    PUSH_FAR class_name
    PUSH_FAR window_title
    push word WS_OVERLAPPED_FIXED
    push word 0
    push word CW_USEDEFAULT
    push word CW_USEDEFAULT
    push word 400
    push word 200
    push word 0                     ; no parent
    push word 0                     ; no menu
    push word [D(instance)]
    push word 0
    push word 0
    API CreateWindow
    or ax, ax
    jz fail
    mov [D(main_window)], ax

    mov si, D(children)
.next_child:
    cmp si, D(children_end)
    jae .children_made
    call create_child
    or ax, ax
    jz fail
    add si, CHILD_SIZE
    jmp .next_child
.children_made:

    push word [D(edit_window)]
    push word EM_LIMITTEXT
    push word TEXT_BOUND
    push word 0
    push word 0
    API SendMessage
    push word [D(main_window)]
    push word [D(show_command)]
    API ShowWindow
    push word [D(main_window)]
    API UpdateWindow

.message_loop:
    PUSH_FAR message
    push word 0
    push word 0
    push word 0
    API GetMessage
    or ax, ax
    jz .quit
    PUSH_FAR message
    API TranslateMessage
    PUSH_FAR message
    API DispatchMessage
    jmp .message_loop
.quit:
    mov al, [D(message) + 4]        ; PostQuitMessage's code
    mov ah, 0x4C
    int 0x21

fail:
    mov ax, 0x4C01
    int 0x21

; Sets hang_on_copy when the command line (ES:BX, its length in the byte before) holds
; "--hang".
find_hang_switch:
    xor ch, ch
    mov cl, [es:bx - 1]
    and cl, 0x7F
    mov di, bx
.next:
    cmp cx, hang_switch_length
    jb .done
    push cx
    push di
    mov si, D(hang_switch)
    mov cx, hang_switch_length
    repe cmpsb
    pop di
    pop cx
    je .found
    inc di
    dec cx
    jmp .next
.found:
    mov byte [D(hang_on_copy)], 1
.done:
    ret

; Creates the child that the table entry at DS:SI describes and stores its handle; AX is the
; handle, 0 when it could not be made.
create_child:
    push si
    push ds
    push word [si + CHILD_CLASS]
    push ds
    push word [si + CHILD_TEXT]
    push word [si + CHILD_STYLE_HIGH]
    push word [si + CHILD_STYLE_LOW]
    push word [si + CHILD_X]
    push word [si + CHILD_Y]
    push word [si + CHILD_WIDTH]
    push word [si + CHILD_HEIGHT]
    push word [D(main_window)]
    push word [si + CHILD_ID]
    push word [D(instance)]
    push word 0
    push word 0
    API CreateWindow
    pop si
    mov bx, [si + CHILD_HANDLE]
    mov [bx], ax
    ret

; LRESULT FAR PASCAL WndProc(HWND, UINT, WPARAM, LPARAM). Called on the task's stack, whose
; segment is the automatic data segment, so DS is taken from SS.
WndProc:
    push bp
    mov bp, sp
    push ds
    push si
    push di
    mov ax, ss
    mov ds, ax
    mov es, ax
    cld
    mov ax, [bp + 12]
    cmp ax, WM_COPYDATA
    je .copy_data
    cmp ax, WM_COMMAND
    je .command
    cmp ax, WM_DESTROY
    je .destroy
.default:
    push word [bp + 14]
    push word [bp + 12]
    push word [bp + 10]
    push word [bp + 8]
    push word [bp + 6]
    API DefWindowProc
    jmp .return
.command:
    cmp word [bp + 10], ID_SEND
    jne .default
    cmp word [bp + 8], BN_CLICKED
    jne .default
    call send_text
    jmp .return_zero
.copy_data:
    call receive_record
    mov ax, 1                       ; TRUE
    xor dx, dx
    jmp .return
.destroy:
    push word 0
    API PostQuitMessage
.return_zero:
    xor ax, ax
    xor dx, dx
.return:
    pop di
    pop si
    pop ds
    pop bp
    retf 10

; Sends the edit's text, without a zero byte, to the window titled "ZEL32_1".
send_text:
    push word 0                     ; any class
    push word 0
    PUSH_FAR peer_title
    API FindWindow
    or ax, ax
    jnz .found
    mov ax, D(status_missing)
    jmp .status
.found:
    mov [D(peer_window)], ax
    push word [D(edit_window)]
    PUSH_FAR send_buffer
    push word TEXT_BOUND + 1
    API GetWindowText
    mov [D(outgoing) + 4], ax       ; cbData
    mov [D(outgoing) + 10], ds      ; lpData's segment; its offset is set below
    push word [D(peer_window)]
    push word WM_COPYDATA
    push word [D(main_window)]
    PUSH_FAR outgoing
    API SendMessage
    mov ax, D(status_sent)
.status:
    push word [D(status_window)]
    push ds
    push ax
    API SetWindowText
    ret

; Copies the record at [bp + 6] (WndProc's lParam) and the first TEXT_BOUND bytes of its data,
; shows the text and writes the record line; then hangs when asked to.
receive_record:
    mov di, D(record_buffer)
    mov ax, [bp + 6]
    or ax, [bp + 8]
    jnz .has_record
    mov byte [D(received_buffer)], 0
    call append_wparam
    mov si, D(text_no_record)
    call append_text
    jmp .show

.has_record:
    push ds
    push di
    lds si, [bp + 6]
    mov di, D(incoming)
    mov cx, 6
    rep movsw                       ; ES is this segment
    pop di
    pop ds

    mov cx, TEXT_BOUND              ; the count kept: cbData up to TEXT_BOUND
    cmp word [D(incoming) + 6], 0
    jne .counted
    cmp word [D(incoming) + 4], cx
    jae .counted
    mov cx, [D(incoming) + 4]
.counted:
    mov ax, [D(incoming) + 8]
    or ax, [D(incoming) + 10]
    jnz .has_data
    xor cx, cx
.has_data:
    mov [D(kept)], cx
    push ds
    push di
    mov di, D(received_buffer)
    lds si, [D(incoming) + 8]
    rep movsb
    mov byte [es:di], 0
    pop di
    pop ds

    mov si, D(text_dwdata)
    call append_text
    mov ax, [D(incoming)]
    mov dx, [D(incoming) + 2]
    call append_decimal
    mov si, D(text_cbdata)
    call append_text
    mov ax, [D(incoming) + 4]
    mov dx, [D(incoming) + 6]
    call append_decimal
    mov al, ' '
    stosb
    call append_wparam
    mov si, D(text_bytes)
    call append_text
    mov ax, [D(incoming) + 8]
    or ax, [D(incoming) + 10]
    jnz .hex
    mov si, D(text_null)
    call append_text
    jmp .show
.hex:
    mov si, D(received_buffer)
    mov cx, [D(kept)]
    jcxz .show
.next_byte:
    lodsb
    call append_hex_byte
    loop .next_byte

.show:
    mov byte [di], 0
    push word [D(received_window)]
    PUSH_FAR received_buffer
    API SetWindowText
    push word [D(record_window)]
    PUSH_FAR record_buffer
    API SetWindowText
    cmp byte [D(hang_on_copy)], 0
    je .done
    push word [D(status_window)]
    PUSH_FAR status_hung
    API SetWindowText
    ; WaitEvent blocks the task on an event that nobody sets; no message is taken meanwhile.
.hang:
    push word 0
    API WaitEvent
    jmp .hang
.done:
    ret

; The helpers below write at ES:DI and move DI past what they wrote.

; "wParam=0xHHHH" of WndProc's wParam ([bp + 10]).
append_wparam:
    mov si, D(text_wparam)
    call append_text
    mov ax, [bp + 10]
    push ax
    mov al, ah
    call append_hex_byte
    pop ax
    jmp append_hex_byte

; The zero-ended text at DS:SI, without its zero.
append_text:
    lodsb
    or al, al
    jz .end
    stosb
    jmp append_text
.end:
    ret

; DX:AX in decimal.
append_decimal:
    push bx
    mov bx, 10
    xor cx, cx
.divide:
    mov si, ax                      ; DX:AX / 10 in two steps, high word first
    mov ax, dx
    xor dx, dx
    div bx
    xchg ax, si
    div bx
    push dx
    inc cx
    mov dx, si
    mov si, ax
    or si, dx
    jnz .divide
.write:
    pop ax
    add al, '0'
    stosb
    loop .write
    pop bx
    ret

; AL as two lower-case hexadecimal digits.
append_hex_byte:
    push ax
    shr al, 4
    call .digit
    pop ax
    and al, 0x0F
.digit:
    add al, '0'
    cmp al, '9'
    jbe .store
    add al, 'a' - '0' - 10
.store:
    stosb
    ret

code_end:

; The loader's fixups of the code segment: one per imported call.
relocations:
    dw site_count
%assign site 1
%rep site_count
    db 3                            ; a far address (selector:offset)
    db 1                            ; imported by ordinal
    dw site_offset_%[site], site_import_%[site]
%assign site site + 1
%endrep
    times (-($ - mz)) & 15 db 0

; ---------------------------------------------------------------------------------------------
; Data segment 2, the automatic data segment. Its first 16 bytes belong to the system (the
; local heap's and the stack's bounds are kept there).
data_start:
    times 16 db 0

instance        dw 0
previous        dw 0
show_command    dw 0
main_window     dw 0
received_window dw 0
record_window   dw 0
edit_window     dw 0
send_window     dw 0
status_window   dw 0
peer_window     dw 0
kept            dw 0
hang_on_copy    db 0

class_name      db 'Zel16Win16', 0
window_title    db 'ZEL16', 0
peer_title      db 'ZEL32_1', 0
static_class    db 'STATIC', 0
edit_class      db 'EDIT', 0
button_class    db 'BUTTON', 0
empty_text      db 0
send_label      db 'Send', 0
status_ready    db 'Type a text and press Send: it goes to ZEL32_1.', 0
status_sent     db 'Sent to ZEL32_1.', 0
status_missing  db 'No window titled ZEL32_1.', 0
status_hung     db 'Hung on purpose: it takes no more messages.', 0
hang_switch     db '--hang'
hang_switch_length equ $ - hang_switch
text_dwdata     db 'dwData=', 0
text_cbdata     db ' cbData=', 0
text_wparam     db 'wParam=0x', 0
text_bytes      db ' bytes=', 0
text_null       db 'null', 0
text_no_record  db ' record=null', 0

; The children of the main window, in creation order: class, text, style (high and low
; word), position and size in pixels, id, and where the handle goes.
CHILD_CLASS      equ 0
CHILD_TEXT       equ 2
CHILD_STYLE_HIGH equ 4
CHILD_STYLE_LOW  equ 6
CHILD_X          equ 8
CHILD_Y          equ 10
CHILD_WIDTH      equ 12
CHILD_HEIGHT     equ 14
CHILD_ID         equ 16
CHILD_HANDLE     equ 18
CHILD_SIZE       equ 20
%macro CHILD 10
    dw D(%1), D(%2), %3, %4, %5, %6, %7, %8, %9, D(%10)
%endmacro
children:
    CHILD static_class, empty_text, WS_CHILD | WS_VISIBLE | WS_BORDER, SS_NOPREFIX, \
          10, 10, 370, 60, ID_RECEIVED, received_window
    CHILD static_class, empty_text, WS_CHILD, SS_NOPREFIX, 0, 0, 0, 0, ID_RECORD, record_window
    CHILD edit_class, empty_text, WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP, \
          ES_AUTOHSCROLL, 10, 82, 280, 26, ID_EDIT, edit_window
    CHILD button_class, send_label, WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, \
          300, 82, 80, 26, ID_SEND, send_window
    CHILD static_class, status_ready, WS_CHILD | WS_VISIBLE, SS_NOPREFIX, \
          10, 120, 370, 40, ID_STATUS, status_window
children_end:

; WNDCLASS: style, window procedure (set at start), class and window extra bytes, instance,
; icon, cursor, background brush, menu name, class name.
window_class:
    dw 0
    dd 0
    dw 0, 0
    dw 0
    dw 0
    dw 0
    dw COLOR_BTNFACE + 1
    dd 0
    dw D(class_name), 0             ; the segment is set at start
; COPYDATASTRUCT of a send: dwData 0, cbData, lpData.
outgoing:
    dd 0
    dd 0
    dw D(send_buffer), 0
data_file_end:

; The rest of the segment starts zeroed.
absolute data_file_end
message         resb 18             ; MSG
incoming        resb 12             ; the COPYDATASTRUCT received
received_buffer resb TEXT_BOUND + 1
send_buffer     resb TEXT_BOUND + 1
record_buffer   resb 64 + 2 * TEXT_BOUND
data_end:
