SELECT 'O''REILLY', "col ""x""", [a]]b], N'ığüşöçİ', :A1,:B_2 FROM t WHERE x = ':not' AND y = '--' ;;
